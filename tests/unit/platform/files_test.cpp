// The game-file resolver, write refusal outside the game folder, name conversion and the
// whole-file operations.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/encoding.h"
#include "platform/sjis_literal.h"
#include "platform/text_stream.h"
#include "support/temp_folder.h"

namespace tsumugi::platform {
namespace {

using test::TempFolder;

class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(mOldCwd, sizeof mOldCwd), nullptr);
    ASSERT_TRUE(SetGameFolder(mFolder.Path()));
  }
  void TearDown() override { ASSERT_EQ(chdir(mOldCwd), 0); }

  std::string Real(const std::string& relative) { return GameFolderPath() + "/" + relative; }

  TempFolder mFolder;
  char mOldCwd[PATH_MAX];
};

TEST_F(GameFolderTest, ResolvesWindowsNamesToFilesOnDisk) {
  mFolder.Put("Data/Pic/Face.BMP", "x");
  mFolder.Put(reinterpret_cast<const char*>(u8"絵/表示.txt"), "x");
  mFolder.Put("exact/Case", "1");
  mFolder.Put("exact/case", "2");
  struct Case {
    std::string name;  // Shift-JIS game name
    std::string disk;  // expected path below the game folder
  };
  const Case cases[] = {
      {"data\\pic\\face.bmp", "Data/Pic/Face.BMP"},
      {"DATA/PIC/FACE.bmp", "Data/Pic/Face.BMP"},
      {".\\Data\\\\Pic\\.\\face.bmp", "Data/Pic/Face.BMP"},
      {"Data\\Pic\\..\\Pic\\face.bmp", "Data/Pic/Face.BMP"},
      // The second byte of "表" is 0x5C, a backslash: it must not split the name.
      {u8"絵\\表示.TXT"_sj, reinterpret_cast<const char*>(u8"絵/表示.txt")},
      // Windows drops trailing blanks and dots.
      {"data\\pic\\face.bmp ", "Data/Pic/Face.BMP"},
      {"exact\\case", "exact/case"},
      {"exact\\CASE", "exact/Case"},
      {"data\\new\\file.txt", "Data/new/file.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveGamePath(c.name), Real(c.disk)) << c.name;
  }
  EXPECT_EQ(GameFileKind("DATA"), 1);
  EXPECT_EQ(GameFileKind("data\\pic\\FACE.bmp"), 2);
  EXPECT_EQ(GameFileKind("data\\missing"), 0);
}

TEST_F(GameFolderTest, RawShiftJisNamesOnDiskAreFound) {
  // A name unpacked without conversion: the Shift-JIS bytes themselves.
  mFolder.Put(std::string("Sjis") + u8"表"_sj, "x");
  EXPECT_EQ(ResolveGamePath(u8"sjis表"_sj), Real(std::string("Sjis") + u8"表"_sj));
}

TEST_F(GameFolderTest, ListingFollowsChangesMadeBehindTheCache) {
  mFolder.Put("a.txt", "x");
  EXPECT_EQ(ResolveGamePath("A.TXT"), Real("a.txt"));
  mFolder.Put("Later.TXT", "x");
  EXPECT_EQ(ResolveGamePath("later.txt"), Real("Later.TXT"));
  ASSERT_TRUE(DeleteGameFile("LATER.txt"));
  EXPECT_EQ(GameFileKind("later.txt"), 0);
}

TEST_F(GameFolderTest, WritesThatWouldLeaveTheGameFolderAreRefused) {
  ASSERT_EQ(mkdir(mFolder.At("sub").c_str(), 0755), 0);
  ASSERT_EQ(symlink("/tmp", mFolder.At("out").c_str()), 0);
  ASSERT_EQ(symlink("/tmp/tsumugi-no-such-target", mFolder.At("dangling").c_str()), 0);
  const char* refused[] = {
      "..\\evil.txt",
      "sub\\..\\..\\evil.txt",
      "\\etc\\evil",
      "/tmp/evil",
      "C:\\evil.txt",
      "\\\\server\\share\\evil",
      "",
      ".",
      "out\\evil.txt",
      "dangling",
  };
  std::string path;
  for (const char* name : refused) {
    EXPECT_FALSE(ResolveGamePathForWrite(name, path)) << name;
  }
  EXPECT_FALSE(WriteGameFileBytes("..\\evil.txt", "x"));
  EXPECT_EQ(TextWriter::Create("..\\evil.txt"), nullptr);
  EXPECT_FALSE(CreateGameFolder("..\\evil"));

  ASSERT_TRUE(ResolveGamePathForWrite("sub\\..\\ok.txt", path));
  EXPECT_EQ(path, Real("ok.txt"));
}

TEST_F(GameFolderTest, FileOperationsWorkInsideTheFolder) {
  ASSERT_TRUE(CreateGameFolder(u8"tumu_データ"_sj));
  ASSERT_TRUE(CreateGameFolder(u8"tumu_データ\\temp00"_sj));
  EXPECT_EQ(GameFileKind(u8"TUMU_データ\\TEMP00"_sj), 1);
  EXPECT_TRUE(std::filesystem::is_directory(Real(reinterpret_cast<const char*>(u8"tumu_データ"))));

  ASSERT_TRUE(WriteGameFileBytes(u8"tumu_データ\\temp00\\v.dat"_sj, std::string("a\0b\n", 4)));
  std::string bytes;
  ASSERT_TRUE(ReadGameFileBytes(u8"TUMU_データ\\temp00\\V.DAT"_sj, bytes));
  EXPECT_EQ(bytes, std::string("a\0b\n", 4));
  ASSERT_TRUE(WriteGameFileBytes(u8"tumu_データ\\temp00\\v.dat"_sj, "new"));
  ASSERT_TRUE(ReadGameFileBytes(u8"tumu_データ\\temp00\\v.dat"_sj, bytes));
  EXPECT_EQ(bytes, "new");

  ASSERT_TRUE(RenameGameFile(u8"tumu_データ\\temp00\\v.dat"_sj, "moved.dat"));
  EXPECT_EQ(GameFileKind("MOVED.DAT"), 2);
  EXPECT_EQ(GameFileKind(u8"tumu_データ\\temp00\\v.dat"_sj), 0);
  EXPECT_FALSE(DeleteGameFile(u8"tumu_データ"_sj));  // folders are not deleted as files
  EXPECT_TRUE(DeleteGameFile("moved.dat"));
  EXPECT_FALSE(DeleteGameFile("moved.dat"));
  EXPECT_FALSE(ReadGameFileBytes(u8"tumu_データ"_sj, bytes));
  EXPECT_GT(FreeBytesAt(GameFolderPath()), 0u);
  EXPECT_EQ(FreeBytesAt("/no/such/folder"), 0u);
}

TEST_F(GameFolderTest, OnlyRegularFilesAreGameFilesAndNoneBlocksTheReader) {
  // A FIFO opened for reading would wait for a writer for ever: a test that hangs here is the
  // fault this guards against, so it ends the process instead.
  alarm(60);
  ASSERT_EQ(mkfifo(Real("start.st1").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", Real("zero.dat").c_str()), 0);
  for (const char* name : {"start.st1", "zero.dat"}) {
    EXPECT_EQ(GameFileKind(name), 0) << name;
    EXPECT_EQ(TextReader::Open(name), nullptr) << name;
    std::string bytes;
    EXPECT_FALSE(ReadGameFileBytes(name, bytes)) << name;
    EXPECT_FALSE(CopyGameFile(name, "copy", nullptr)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(Real("copy")));

  // A whole-file read stops at its limit instead of following the file.
  mFolder.Put("big.dat", std::string(1000, 'x'));
  std::string bytes;
  EXPECT_FALSE(ReadGameFileBytes("big.dat", bytes, 999));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(ReadGameFileBytes("big.dat", bytes, 1000));
  EXPECT_EQ(bytes.size(), 1000u);
  alarm(0);
}

TEST(NameConversion, ShiftJisAndUtf8BothWays) {
  EXPECT_EQ(SjisToUtf8(u8"ＭＳ Ｐゴシック"_sj), reinterpret_cast<const char*>(u8"ＭＳ Ｐゴシック"));
  std::string sjis;
  EXPECT_TRUE(Utf8ToSjis(reinterpret_cast<const char*>(u8"表示ｶﾅ"), sjis));
  EXPECT_EQ(sjis, u8"表示ｶﾅ"_sj);
  // Bytes that are not Shift-JIS stay as they are; characters without a mapping (an emoji) fail.
  EXPECT_EQ(SjisToUtf8("a\x81"), "a\x81");
  EXPECT_EQ(SjisToUtf8(std::string("\xA0z", 2)), std::string("\xA0z", 2));
  EXPECT_FALSE(
      Utf8ToSjis("a\xF0\x9F\x98\x80"
                 "b",
                 sjis));
  EXPECT_EQ(sjis, "a?b");
  // The checked form says whether every byte converted.
  std::string utf8;
  EXPECT_TRUE(SjisToUtf8(u8"表示"_sj, utf8));
  EXPECT_EQ(utf8, reinterpret_cast<const char*>(u8"表示"));
  EXPECT_FALSE(SjisToUtf8("a\x81", utf8));
  EXPECT_EQ(utf8, "a\x81");
}

}  // namespace
}  // namespace tsumugi::platform
