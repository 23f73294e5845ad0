// The packer: every kind gets its stored form, unpack gives the source back, the player's
// text-mode read of a packed scenario yields its text, and input that would not come back
// intact is refused with nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/scramble.h"
#include "packer.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/text_stream.h"
#include "support/temp_folder.h"

namespace tsumugi::pack {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder and runs the packer inside it. Put, Get and Run take paths
// relative to that folder, so a test lays out files, runs Pack or Unpack between two subfolders,
// then checks the exit code, the stderr text and the files.
class Packer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mFolder.Ok()); }

  void Put(const std::string& rel, const std::string& bytes) { mFolder.Put(rel, bytes); }
  std::string Get(const std::string& rel) { return mFolder.Get(rel); }
  // Captures stderr, where the reasons for a refusal go. messages may be null; otherwise it is
  // overwritten, so it holds the text of the latest run alone.
  int Run(bool pack, const std::string& src, const std::string& out, std::string* messages) {
    testing::internal::CaptureStderr();
    int code = pack ? Pack((mRoot / src).string(), (mRoot / out).string())
                    : Unpack((mRoot / src).string(), (mRoot / out).string());
    std::string err = testing::internal::GetCapturedStderr();
    if (messages != nullptr) *messages = err;
    return code;
  }

  // Must stay above mRoot: members are initialised in declaration order, and mRoot takes its path
  // from this one.
  test::TempFolder mFolder{"pack"};
  const fs::path mRoot{mFolder.Path()};
};

// Builds expected bytes with the platform conversion that the packer itself uses, so these tests
// check the steps around the conversion, not its code table.
std::string Sjis(const std::string& utf8) {
  std::string sjis;
  EXPECT_TRUE(platform::Utf8ToSjis(utf8, sjis));
  return sjis;
}

std::string Scrambled(std::string bytes, void (*transform)(unsigned char*, size_t)) {
  transform(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  return bytes;
}

TEST_F(Packer, EachKindGetsItsStoredFormAndUnpackGivesItBack) {
  // Mixes CR LF, bare LF, a TAB, an empty line and a last line without a line end: packing must
  // turn CR LF into LF and leave the rest alone.
  const std::string scenario = "＃セリフ\r\nこんにちは\t世界～\r\n\r\n＃ＧＯ\n最後の行";
  // The explicit length is needed because the bytes hold NULs: 6 at the front and 16 of text make
  // 22, while the bare literal would end after 3.
  const std::string bitmap = std::string("BM\x36\0\0\0rest of a bitmap", 22);
  const std::string jpeg = "\xFF\xD8\xFF\xE0 jpeg";
  const std::string mp3 = "ID3 mp3 of odd length";
  const std::string avi = std::string("RIFF\0\0\0\0AVI LIST", 16);
  Put("src/start.txt", scenario);
  // An upper-case extension is recognised too, while the stem keeps its case: Sub.TXT becomes
  // Sub.st1.
  Put("src/scn/Sub.TXT", "＃終了\n");
  Put("src/tumu.ini", "＃ゲーム名\r\nテスト\r\n");
  // Expected to be copied unchanged under its own name, so the .txt extension alone does not make
  // a file a scenario.
  Put("src/tumufont/LICENSE.txt", "font licence, not a scenario");
  Put("src/pic/bg.bmp", bitmap);
  Put("src/pic/face.jpeg", jpeg);
  Put("src/bgm.mp3", mp3);
  Put("src/se.wav", "RIFF wave");
  Put("src/song.mid", "MThd midi");
  Put("src/op.avi", avi);
  Put("src/notes.dat", "other");
  fs::create_directories(mRoot / "src/empty");

  ASSERT_EQ(Run(true, "src", "out", nullptr), 0);
  const std::string plainText = Sjis("＃セリフ\nこんにちは\t世界～\n\n＃ＧＯ\n最後の行");
  EXPECT_EQ(Get("out/start.st1"), Scrambled(plainText, &ByteScramble));
  EXPECT_EQ(Get("out/scn/Sub.st1"), Scrambled(Sjis("＃終了\n"), &ByteScramble));
  // Settings get the same text conversion as a scenario but are not scrambled and keep their name.
  EXPECT_EQ(Get("out/tumu.ini"), Sjis("＃ゲーム名\nテスト\n"));
  EXPECT_EQ(Get("out/tumufont/LICENSE.txt"), "font licence, not a scenario");
  EXPECT_EQ(Get("out/pic/bg.sb1"), "ZK" + bitmap);
  EXPECT_EQ(Get("out/pic/face.sj1"), Scrambled(jpeg, &ByteScramble));
  EXPECT_EQ(Get("out/bgm.sp3"), Scrambled(mp3, &WordScramble));
  EXPECT_EQ(Get("out/se.sw1"), "RIFF wave");
  EXPECT_EQ(Get("out/song.sm1"), "MThd midi");
  EXPECT_EQ(Get("out/op.sa1"), avi);
  EXPECT_EQ(Get("out/notes.dat"), "other");
  EXPECT_TRUE(fs::is_directory(mRoot / "out/empty"));

  // The player reads a scenario in text mode and unscrambles what it gets.
  auto reader = platform::TextReader::OpenHost((mRoot / "out/start.st1").string());
  ASSERT_NE(reader, nullptr);
  std::string read;
  // The loop ends on a negative value, so c must stay an int: held in a signed char, a byte from
  // 0x80 up would end it early.
  for (int c = reader->Get(); c >= 0; c = reader->Get()) read.push_back(static_cast<char>(c));
  // Relies on ByteScramble being its own inverse. A 0x1A or a CR LF pair among the scrambled bytes
  // would be altered by the text-mode read and make this fail.
  EXPECT_EQ(Scrambled(read, &ByteScramble), plainText);

  ASSERT_EQ(Run(false, "out", "back", nullptr), 0);
  // The CRs were dropped in packing and do not return, so scenario itself cannot be the expected
  // value.
  EXPECT_EQ(Get("back/start.txt"), "＃セリフ\nこんにちは\t世界～\n\n＃ＧＯ\n最後の行");
  EXPECT_EQ(Get("back/tumu.ini"), "＃ゲーム名\nテスト\n");
  EXPECT_EQ(Get("back/tumufont/LICENSE.txt"), "font licence, not a scenario");
  EXPECT_EQ(Get("back/pic/bg.bmp"), bitmap);
  EXPECT_EQ(Get("back/pic/face.jpg"), jpeg);  // ".jpeg" comes back as ".jpg"
  EXPECT_EQ(Get("back/bgm.mp3"), mp3);
  EXPECT_EQ(Get("back/se.wav"), "RIFF wave");
  EXPECT_EQ(Get("back/song.mid"), "MThd midi");
  EXPECT_EQ(Get("back/op.avi"), avi);  // the container names the movie's extension
  EXPECT_EQ(Get("back/notes.dat"), "other");
}

TEST_F(Packer, RefusesInputThatWouldNotComeBackAndWritesNothing) {
  // bytes is a std::string so that the NUL case can carry its length. The last two cases clash
  // with files the loop puts down first: pic/a.jpeg and pic/a.jpg both map to pic/a.sj1, and
  // START.TXT differs from start.txt in case alone, which needs a case-sensitive file system.
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    const char* message;  // part of what stderr says, after the file name
  } cases[] = {
      {"invalid UTF-8", "start.txt", "ok\n\xE3\x81\n", "start.txt:2: invalid UTF-8"},
      {"NUL", "start.txt", std::string("a\nb\0c\n", 6), "start.txt:2: NUL"},
      {"end-of-text byte", "start.txt", "a\n\x1A\n", "start.txt:2: byte 0x1A"},
      {"control byte", "start.txt", "a\n\x01\n", "start.txt:2: control character 0x01"},
      {"lone CR", "start.txt", "a\rb\r\n", "start.txt:1: carriage return"},
      {"no Shift-JIS form", "start.txt", "a\n\xF0\x9F\x98\x80\n", "start.txt:2: character U+1F600"},
      {"one-way mapping", "start.txt", "\xE3\x80\x9C\n", "U+301C"},
      {"byte order mark", "start.txt",
       "\xEF\xBB\xBF"
       "a\n",
       "start.txt:1: character U+FEFF"},
      {"bad settings", "tumu.ini", "\xE3\x80\x9C\n", "tumu.ini:1: character U+301C"},
      {"same stored name", "pic/a.jpeg", "x", "would be stored as pic/a.sj1"},
      {"same name but case", "START.TXT", "x", "would be stored as start.st1, like START.TXT"},
  };
  for (const Case& c : cases) {
    fs::remove_all(mRoot);
    fs::create_directories(mRoot);
    // A valid base comes first, since a missing start scenario would be refused for that reason
    // alone. Cases that name start.txt overwrite it, so the Put of c.bytes has to come last.
    Put("src/start.txt", "＃終了\n");
    Put("src/pic/a.jpg", "x");
    Put(std::string("src/") + c.file, c.bytes);
    std::string messages;
    EXPECT_EQ(Run(true, "src", "out", &messages), 1) << c.what;
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
    EXPECT_FALSE(fs::exists(mRoot / "out")) << c.what;
  }
}

TEST_F(Packer, WarnsAtTheLimitsThePlayerAppliesToScenarios) {
  std::string lines4500;
  for (int i = 0; i < 4500; ++i) lines4500 += "a\n";
  const std::string line94(94, 'x');
  // Tries both sides of each limit. 4500 lines pass when the final LF is cut off. The TAB case is
  // 96 bytes long and still passes, so its two TABs do not count towards the 94.
  const struct {
    const char* what;
    std::string text;
    const char* warning;  // nullptr: no warning
  } cases[] = {
      {"4500 lines, the last without line feed", lines4500.substr(0, lines4500.size() - 1),
       nullptr},
      {"4500 lines with a final line feed", lines4500,
       "start.txt:4500: a line feed ends line 4500"},
      {"94 bytes and TABs", "\t" + line94 + "\t\n", nullptr},
      {"95 bytes", line94 + "x\n", "start.txt:1: longer than 94 bytes"},
  };
  for (const auto& c : cases) {
    fs::remove_all(mRoot);
    Put("src/start.txt", c.text);
    std::string messages;
    // A warning does not stop packing: the exit code is 0 with or without one.
    EXPECT_EQ(Run(true, "src", "out", &messages), 0) << c.what;
    if (c.warning == nullptr) {
      EXPECT_EQ(messages, "") << c.what;
    } else {
      EXPECT_NE(messages.find(c.warning), std::string::npos) << c.what << ": " << messages;
    }
  }
}

TEST_F(Packer, RefusesFoldersItCannotPack) {
  Put("src/begin.txt", "＃終了\n");
  std::string messages;
  EXPECT_EQ(Run(true, "src", "out", &messages), 1);
  EXPECT_NE(messages.find("no start scenario start.txt"), std::string::npos) << messages;
  Put("src/start.txt", "＃終了\n");
  // With start.txt in place the earlier reason is gone, so these runs are refused for their
  // folders: output inside the source, output equal to the source, and a source that does not
  // exist.
  EXPECT_EQ(Run(true, "src", "src/out", &messages), 1);
  EXPECT_EQ(Run(true, "src", "src", &messages), 1);
  EXPECT_EQ(Run(true, "missing", "out", &messages), 1);
  EXPECT_FALSE(fs::exists(mRoot / "out"));
  EXPECT_FALSE(fs::exists(mRoot / "src/out"));
  // An output folder given as a link would be written wherever the link points.
  fs::create_directories(mRoot / "elsewhere");
  fs::create_directory_symlink(mRoot / "elsewhere", mRoot / "linked");
  EXPECT_EQ(Run(true, "src", "linked", &messages), 1);
  EXPECT_NE(messages.find("linked: is a link"), std::string::npos) << messages;
  EXPECT_TRUE(fs::is_empty(mRoot / "elsewhere"));
}

TEST_F(Packer, FileLinksAreRefusedUnlessTheyStayInTheSourceFolder) {
  // Lies beside src, where ../victim.dat reaches it, and outside the folders the loop deletes, so
  // its content can be checked after each case.
  Put("victim.dat", "precious");
  const struct {
    const char* what;
    bool pack;
    const char* link;     // below the source folder
    std::string target;   // what the link holds
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"relative link out", true, "v.dat", "../victim.dat",
       "v.dat: is a link to ../victim.dat, outside the source folder"},
      {"absolute link out", true, "pic/p.jpg", (mRoot / "victim.dat").string(),
       "pic/p.jpg: is a link to "},
      {"dangling link", true, "gone.wav", "nowhere.wav", "gone.wav: is a link to nowhere.wav"},
      {"unpack, link out", false, "v.sj1", "../victim.dat", "v.sj1: is a link to ../victim.dat"},
      {"link inside", true, "pic/b.jpg", "a.jpg", nullptr},
  };
  for (const auto& c : cases) {
    fs::remove_all(mRoot / "src");
    fs::remove_all(mRoot / "build");
    Put("src/start.txt", "＃終了\n");
    Put("src/pic/a.jpg", "jpeg");
    fs::create_directories((mRoot / "src" / c.link).parent_path());
    fs::create_symlink(c.target, mRoot / "src" / c.link);
    std::string messages;
    // The output sits one level down so that a link target wrongly used as a name would show up:
    // build/out/../victim.dat is build/victim.dat, whereas from out it would be the victim itself.
    const int code = Run(c.pack, "src", "build/out", &messages);
    if (c.message == nullptr) {
      EXPECT_EQ(code, 0) << c.what << ": " << messages;
      // A link that stays inside is followed: b.sj1 holds the scrambled content of a.jpg.
      EXPECT_EQ(Get("build/out/pic/b.sj1"), Scrambled("jpeg", &ByteScramble)) << c.what;
    } else {
      EXPECT_EQ(code, 1) << c.what;
      EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
      EXPECT_FALSE(fs::exists(mRoot / "build/out")) << c.what;
    }
    // The link's target was never taken for the name it would be written under.
    EXPECT_FALSE(fs::exists(mRoot / "build/victim.dat")) << c.what;
    EXPECT_FALSE(fs::exists(mRoot / "build/victim.sj1")) << c.what;
    EXPECT_EQ(Get("victim.dat"), "precious") << c.what;
  }
}

TEST_F(Packer, WritesOnlyIntoANewOrEmptyOutputFolderAndLeavesNothingOnFailure) {
  Put("src/start.txt", "＃終了\n");
  Put("out/old.st1", "an earlier run");
  std::string messages;
  EXPECT_EQ(Run(true, "src", "out", &messages), 1);
  EXPECT_NE(messages.find("not empty"), std::string::npos) << messages;
  EXPECT_EQ(Get("out/old.st1"), "an earlier run");
  EXPECT_FALSE(fs::exists(mRoot / "out/start.st1"));

  // The folder stays but is now empty, which is enough for the run to succeed; the trailing slash
  // in "out/" must make no difference.
  fs::remove(mRoot / "out/old.st1");
  EXPECT_EQ(Run(true, "src", "out/", &messages), 0) << messages;
  EXPECT_TRUE(fs::exists(mRoot / "out/start.st1"));
  // Written privately, the output ends with the permissions of any new folder.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(fs::status(mRoot / "out").permissions(), fs::perms(0777 & ~mask));

  // Two movies that come back under one name are found only while writing: the files written
  // before must not stay behind.
  const std::string avi = std::string("RIFF\0\0\0\0AVI LIST", 16);
  Put("stored/M.sa1", avi);
  Put("stored/m.sa1", avi);
  Put("stored/a.sw1", "RIFF wave");
  EXPECT_EQ(Run(false, "stored", "plain", &messages), 1);
  EXPECT_NE(messages.find("like another movie"), std::string::npos) << messages;
  EXPECT_FALSE(fs::exists(mRoot / "plain"));
  // A working folder left beside the target would be a leftover too, so mRoot may hold just the
  // three folders this test uses.
  for (const auto& entry : fs::directory_iterator(mRoot)) {
    EXPECT_TRUE(entry.path().filename() == "src" || entry.path().filename() == "out" ||
                entry.path().filename() == "stored")
        << entry.path();
  }
}

TEST_F(Packer, UnpackRefusesScenarioBytesThatAreNotShiftJis) {
  Put("stored/start.st1", Scrambled("ok\n\x81\n", &ByteScramble));  // a lead byte alone
  std::string messages;
  EXPECT_EQ(Run(false, "stored", "plain", &messages), 1);
  // The problem is reported under the stored name, start.st1, with the line number of the
  // unscrambled text.
  EXPECT_NE(messages.find("start.st1:2:"), std::string::npos) << messages;
  EXPECT_FALSE(fs::exists(mRoot / "plain"));
}

}  // namespace
}  // namespace tsumugi::pack
