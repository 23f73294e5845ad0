// FileExists, the three copies and asset names.
#include "base/asset_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/scramble.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

class AssetFiles : public test::TempGameFolder {};

TEST_F(AssetFiles, FileExistsTellsNothingFolderAndFile) {
  Put("bg.sb1", "x");
  Put("music.sm1/inner", "x");  // a folder named like an asset
  Put("pic\\sub.sj1", "x");
  std::filesystem::create_directories(Host("Sub/Deep"));
  Put("Sub/Deep/Face.SB1", "x");
  struct Case {
    const char* name;
    int kind;
  } cases[] = {
      {"bg.sb1", 2},
      {"BG.SB1", 2},
      {"music.sm1", 1},
      {"missing.sb1", 0},
      {"sub\\deep\\face.sb1", 2},
      {"Sub\\Deep", 1},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.name), c.kind) << c.name;
}

TEST_F(AssetFiles, CopiesWriteTheTransformOfTheSource) {
  const std::string plain =
      std::string("\x00\x01\xFF JPEG-ish bytes\0", 19);  // length 19: a partial word
  std::string byteStored = plain;
  ByteScramble(reinterpret_cast<unsigned char*>(byteStored.data()), byteStored.size());
  std::string wordStored = plain;
  WordScramble(reinterpret_cast<unsigned char*>(wordStored.data()), wordStored.size());
  Put("a.sj1", byteStored);
  Put("a.sp3", wordStored);
  Put("a.sm1", plain);

  struct Case {
    int (*copy)(const char*, const char*, CopyTarget);
    const char* source;
    const char* destination;
  } cases[] = {
      {&ByteUnscrambleCopy, "a.sj1", "jp_deco"},
      {&WordUnscrambleCopy, "a.sp3", "MP3_DECO"},
      {&PlainCopy, "a.sm1", "MID_CPY"},
  };
  // A work file is not synced to the disk, but is replaced just as whole.
  for (const CopyTarget target : {CopyTarget::kKept, CopyTarget::kWorkFile}) {
    for (const Case& c : cases) {
      Put(c.destination, "an older, longer copy that must be replaced entirely");
      EXPECT_EQ(c.copy(c.source, c.destination, target), 1) << c.destination;
      EXPECT_EQ(Get(c.destination), plain) << c.destination;
    }
  }
}

TEST_F(AssetFiles, FailedCopiesWriteNothing) {
  Put("empty.sj1", "");
  Put("good.sj1", "data");
  Put("jp_deco", "old");
  std::filesystem::create_directories(Host("folder.sj1"));
  std::filesystem::create_directories(Host("dest_folder"));
  struct Case {
    const char* source;
    const char* destination;
  } cases[] = {
      {"empty.sj1", "jp_deco"},     // a zero-length source cannot be mapped
      {"missing.sj1", "jp_deco"},   // no source
      {"folder.sj1", "jp_deco"},    // a folder is no source
      {"good.sj1", "dest_folder"},  // a folder is in the way of the destination
      {"good.sj1", "..\\outside"},  // never outside the game folder
      {"good.sj1", "/tmp/tsumugi_outside_copy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByteUnscrambleCopy(c.source, c.destination), 0) << c.source << " " << c.destination;
    EXPECT_EQ(PlainCopy(c.source, c.destination), 0) << c.source << " " << c.destination;
  }
  EXPECT_EQ(Get("jp_deco"), "old");
  EXPECT_TRUE(std::filesystem::is_directory(Host("dest_folder")));
  EXPECT_FALSE(std::filesystem::exists(mFolder.Path() + "/../outside"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/tsumugi_outside_copy"));
  // No temporary leftovers beside the destinations.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(mFolder.Path())) entries += e.exists() ? 1 : 0;
  EXPECT_EQ(entries, 5);
}

TEST_F(AssetFiles, CopyNeverWritesThroughALinkBesideTheDestination) {
  // A game folder may hold links named like the copy's working file; writing through one would
  // change a file outside the game folder.
  test::TempFolder outside("outside");
  ASSERT_TRUE(outside.Ok());
  outside.Put("victim", "precious");
  Put("good.sj1", "data");
  const std::string working(platform::kWorkingFileSuffix);
  std::filesystem::create_symlink(outside.At("victim"), Host("jp_deco" + working));
  std::filesystem::create_symlink(outside.At("created"), Host("MID_CPY" + working));

  EXPECT_EQ(ByteUnscrambleCopy("good.sj1", "jp_deco"), 1);
  EXPECT_EQ(PlainCopy("good.sj1", "MID_CPY"), 1);
  EXPECT_EQ(outside.Get("victim"), "precious");
  EXPECT_FALSE(outside.Exists("created"));
  EXPECT_EQ(Get("MID_CPY"), "data");
  std::string plain = "data";
  ByteScramble(reinterpret_cast<unsigned char*>(plain.data()), plain.size());
  EXPECT_EQ(Get("jp_deco"), plain);
}

TEST_F(AssetFiles, OnlyRegularFilesWithinTheCopyLimitAreCopied) {
  // Devices, FIFOs and sockets are no game files: a save named like a link to /dev/zero must
  // not be read for ever, a FIFO must not block, and a huge sparse file must not be copied
  // into the game folder.
  std::filesystem::create_symlink("/dev/zero", Host("zero.sj1"));
  ASSERT_EQ(mkfifo(Host("fifo.sj1").c_str(), 0600), 0);
  { std::ofstream(Host("huge.sp3"), std::ios::binary) << "x"; }
  std::filesystem::resize_file(Host("huge.sp3"), platform::kCopyLimit + 1);
  Put("jp_deco", "old");
  for (const char* source : {"zero.sj1", "fifo.sj1", "huge.sp3"}) {
    EXPECT_EQ(FileExists(source), source == std::string("huge.sp3") ? 2 : 0) << source;
    EXPECT_EQ(ByteUnscrambleCopy(source, "jp_deco"), 0) << source;
    EXPECT_EQ(WordUnscrambleCopy(source, "jp_deco"), 0) << source;
    EXPECT_EQ(Get("jp_deco"), "old") << source;
  }
  EXPECT_FALSE(
      std::filesystem::exists(Host("jp_deco" + std::string(platform::kWorkingFileSuffix))));

  // A source of several blocks, not a whole number of words long, is transformed as one piece.
  std::string plain;
  for (int i = 0; i < 3 * 65536 + 7; ++i) plain.push_back(static_cast<char>(i * 7 + i / 251));
  std::string stored = plain;
  WordScramble(reinterpret_cast<unsigned char*>(stored.data()), stored.size());
  Put("long.sp3", stored);
  EXPECT_EQ(WordUnscrambleCopy("long.sp3", "MP3_DECO"), 1);
  EXPECT_EQ(Get("MP3_DECO"), plain);
}

TEST(AssetName, JoinsPathNameAndExtensionWithoutSeparators) {
  EXPECT_EQ(AssetName("abc", "d", ".sb1"), "abcd.sb1");
  EXPECT_EQ(AssetName("pic\\", "bg", ".sj1"), "pic\\bg.sj1");
  EXPECT_EQ(AssetName("", "bg", ".sb1"), "bg.sb1");
}

}  // namespace
}  // namespace tsumugi
