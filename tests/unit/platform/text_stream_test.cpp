// Windows text-mode streams: CR LF, lone CR, the end-of-text byte, fgets-like lines.
#include "platform/text_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace tsumugi::platform {
namespace {

using test::TempFolder;

std::string ReadAll(const std::string& path) {
  auto reader = TextReader::OpenHost(path);
  if (!reader) return "<none>";
  std::string out;
  for (int c; (c = reader->Get()) >= 0;) out.push_back(static_cast<char>(c));
  return out;
}

TEST(TextReader, TranslatesLikeWindowsTextMode) {
  TempFolder folder;
  struct Case {
    std::string stored;
    std::string read;
  };
  // In "ab\r\x1A\r\n" the CR is followed by the end byte and not by an LF, so it stays, and the
  // pair behind the end byte is not read. The zero byte case gives its length, as a plain literal
  // would stop at the zero.
  const Case cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r", "a\rb\r"},    // a lone CR stays, also at the end
      {"a\r\r\nb", "a\r\nb"},  // only the last CR pairs with the LF
      {"ab\x1A"
       "cd\r\n",
       "ab"},  // 0x1A ends the input
      {"ab\r\x1A\r\n", "ab\r"},
      {"\n\n", "\n\n"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const Case& c : cases) {
    folder.Put("f.txt", c.stored);
    EXPECT_EQ(ReadAll(folder.At("f.txt")), c.read) << c.stored;
  }
  EXPECT_EQ(TextReader::OpenHost(folder.Path()), nullptr);  // a folder is not a file
  EXPECT_EQ(TextReader::OpenHost(folder.At("missing")), nullptr);
}

TEST(TextReader, ReadLineBehavesLikeFgets) {
  TempFolder folder;
  folder.Put("f.txt", "first\r\nlonger line\r\nend");
  auto reader = TextReader::OpenHost(folder.At("f.txt"));
  ASSERT_TRUE(reader);
  std::string line;
  ASSERT_TRUE(reader->ReadLine(line, 100));
  EXPECT_EQ(line, "first\n");
  // The limit counts a terminator as fgets does, so 7 stops after "longer" and leaves " line\n"
  // for the next call.
  ASSERT_TRUE(reader->ReadLine(line, 7));  // at most 6 bytes
  EXPECT_EQ(line, "longer");
  ASSERT_TRUE(reader->ReadLine(line, 100));
  EXPECT_EQ(line, " line\n");
  ASSERT_TRUE(reader->ReadLine(line, 100));
  EXPECT_EQ(line, "end");
  EXPECT_FALSE(reader->ReadLine(line, 100));
  // Running out of input ends the lines but is no failure.
  EXPECT_FALSE(reader->Failed());
}

TEST(TextWriter, WritesCrLfAndReadsBack) {
  TempFolder folder;
  auto writer = TextWriter::CreateHost(folder.At("out.txt"));
  ASSERT_TRUE(writer);
  EXPECT_TRUE(writer->Write("a\nb"));
  // The 600 characters make sure that long formatted output arrives uncut.
  EXPECT_TRUE(writer->Printf("%d\n%s\n", 42, std::string(600, 'x').c_str()));
  EXPECT_TRUE(writer->Close());
  const std::string expected = "a\r\nb42\r\n" + std::string(600, 'x') + "\r\n";
  EXPECT_EQ(folder.Get("out.txt"), expected);
  EXPECT_EQ(ReadAll(folder.At("out.txt")), "a\nb42\n" + std::string(600, 'x') + "\n");
}

}  // namespace
}  // namespace tsumugi::platform
