// The variable save file: its exact layout, save and load round trips (plain, scrambled,
// resumed), every refusal leaving the game as it was, saves that fail without touching the
// previous save, and the ＃セーブ / ＃ロード commands.
#include "save/variable_save.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "platform/text_stream.h"
#include "save/save_load_commands.h"
#include "support/numbered_name.h"
#include "unit/vars/vars_fixture.h"

namespace tsumugi::test {
namespace {

// Exercises SaveVariables and LoadVariables on files that the tests compare or build as exact
// text, and finally the script commands on top of them. SetUp declares a small fixed game and
// Expected spells out the text it saves; many damaged files are that text with one piece replaced.
// Loading has two stages: layout and declarations are checked before a variable changes, then,
// with a second argument of 1, the scenario stack and line are restored. A refusal in the first
// stage leaves the game untouched, one in the second leaves the variables loaded.
class VariableSaveTest : public VarsTest {
 protected:
  void SetUp() override {
    VarsTest::SetUp();
    // Error pages show the file under this folder, joined with a backslash, so it has to match the
    // path the tests expect.
    std::snprintf(g.GameFolder, sizeof g.GameFolder, "%s", mFolder.Path().c_str());
    DeclareNumber("HP", -5);
    DeclareNumber("A:0:", 1);
    DeclareNumber("A:1:", 2);
    DeclareString(u8"名前"_sj, u8"太郎"_sj);
    SetScenarioName(0, "start.txt");
    ScenarioStack[0].returnLine = 3;
  }

  // The file this fixture's game writes at line 7, with LF line ends.
  static std::string Expected() {
    // Each variable takes a name line and a value line after its section's count; the two elements
    // of A count as variables of their own, which makes 3. The history section holds the index of
    // the top stack entry, then a name and a return line for each entry from 0 up to it.
    return u8"－－－－－－－－－－－－ツムギマルコ変数データ\n"_sj
           "3\nHP\n-5\nA:0:\n1\nA:1:\n2\n"
           u8"－－－－－－－－－－－－ツムギマルコ文字変数データ\n"_sj
           u8"1\n名前\n太郎\n"_sj
           u8"－－－－－－別シナリオ履歴\n"_sj
           "0\nstart.txt\n3\n"
           u8"－－－－－今の行数\n"_sj
           "7\n"
           u8"－－－－－－－－－－－－ツムギマルコデータ終了\n"_sj;
  }
  static std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }
  void ScrambleValues() {
    // This has nothing to do with scrambled files: it changes two values so that a load which
    // restores them can be told from one that did nothing.
    SetNumericValue(FindNumericVariable("HP"), 99);
    SetStringValue(FindStringVariable(u8"名前"_sj), "x");
  }
};

TEST_F(VariableSaveTest, SaveWritesTheExactLayoutWithCrLf) {
  g.CurrentLine = 7;
  EXPECT_EQ(SaveVariables("save1.dat"), 0);
  EXPECT_EQ(Get("save1.dat"), WithCrLf(Expected()));
  EXPECT_FALSE(Exists("save1.dat.tmp~"));
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(VariableSaveText(), Expected());

  // No numeric variables: the count 0 is followed directly by the string header.
  ClearVariables();
  EXPECT_EQ(VariableSaveText().rfind(
                u8"－－－－－－－－－－－－ツムギマルコ変数データ\n0\n－－－－－－－－－－－－"_sj
                u8"ツムギマルコ文字変数データ\n0\n"_sj,
                0),
            0u);
}

TEST_F(VariableSaveTest, LoadReplacesTheVariablesAndKeepsThePosition) {
  g.CurrentLine = 7;
  ASSERT_EQ(SaveVariables("save1.dat"), 0);
  ScrambleValues();
  g.CurrentLine = 20;
  EXPECT_EQ(LoadVariables("save1.dat", 0), 1);
  EXPECT_EQ(NumberValue("HP"), -5);
  EXPECT_STREQ(StringValue(FindStringVariable(u8"名前"_sj)), u8"太郎"_sj);
  EXPECT_EQ(g.CurrentLine, 20);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(VariableSaveTest, ScrambledSavesAreStoredScrambledAndLeaveNoStagingFiles) {
  g.SaveFilesScrambled = 1;
  g.CurrentLine = 7;
  ASSERT_EQ(SaveVariables("save1.dat"), 0);
  std::string plain = Get("save1.dat");
  // Scrambling the stored bytes once more gives the plain text back, so the same routine serves
  // both directions.
  ByteScramble(reinterpret_cast<unsigned char*>(plain.data()), plain.size());
  EXPECT_EQ(plain, WithCrLf(Expected()));
  EXPECT_FALSE(Exists("SAV_D_DMY"));
  ScrambleValues();
  EXPECT_EQ(LoadVariables("save1.dat", 0), 1);
  EXPECT_EQ(NumberValue("HP"), -5);
  EXPECT_FALSE(Exists("LOD_D_DMY"));
}

TEST_F(VariableSaveTest, ResumeRestoresTheStackAndLoadsTheTopScenario) {
  Put("start.txt", "line0\nline1\n");
  Put("sub.txt", "s0\ns1\ns2\n");
  std::string text = Expected();
  // The 14 characters are the old history with its one entry. The new top index 1 calls for two
  // pairs of name and line, and entry 1 is the scenario to load.
  text.replace(text.find("0\nstart.txt\n3\n"), 14, "1\nstart.txt\n3\nsub.txt\n9\n");
  Put("resume.dat", text);
  EXPECT_EQ(LoadVariables("resume.dat", 1), 1);
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.StackLevel, 1);
  EXPECT_STREQ(ScenarioStack[1].name, "sub.txt");
  EXPECT_EQ(ScenarioStack[1].returnLine, 9);
  EXPECT_STREQ(ScenarioLine(1), "s1");
  EXPECT_EQ(g.CurrentLine, 7);
}

TEST_F(VariableSaveTest, BrokenFilesAreRefusedBeforeAnythingChanges) {
  const std::string good = Expected();
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  std::string manyLines = good;
  // The x lines go in front of a sound save, and a header line in front of those, so the file
  // passes for a variable save and is refused for its length.
  for (int i = 0; i < 23200; ++i) manyLines.insert(0, "x\n");
  manyLines.insert(0, u8"－ツムギマルコ変数データ\n"_sj);
  // A wrong count shows up at the next section header. A numeric count of 4 takes the string
  // header and the 1 below it as a fourth pair, which leaves 名前 where that header should be, so
  // the message names the string section. A wrong string count is reported against the history
  // section in the same way. The garbage text is given its length of 13 because it contains a null
  // byte.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } const cases[] = {
      {"garbage", std::string("\x01\xff\x00\x80 garbage\n", 13), u8"データ形式が 違います"_sj},
      {"empty", "", u8"データ形式が 違います"_sj},
      {"cut short", good.substr(0, good.size() / 2), u8"フッター が破壊されています"_sj},
      {"numeric count too large", replaced("3\nHP", "4\nHP"),
       u8" ツムギマルコ文字変数データが破壊されています"_sj},
      {"numeric count negative", replaced("3\nHP", "-1\nHP"),
       u8" ツムギマルコ文字変数データが破壊されています"_sj},
      {"numeric count huge", replaced("3\nHP", "2147483647\nHP"),
       u8" ツムギマルコ文字変数データが破壊されています"_sj},
      {"string count wrong", replaced(u8"1\n名前"_sj, u8"2\n名前"_sj),
       u8"シナリオ履歴データ が破壊されています"_sj},
      {"string count negative", replaced(u8"1\n名前"_sj, u8"-1\n名前"_sj),
       u8"シナリオ履歴データ が破壊されています"_sj},
      {"other declarations", replaced("A:1:\n", "B:1:\n"),
       u8"このデータは現在のゲームデータではありません"_sj},
      {"overlong line", replaced(u8"太郎"_sj, std::string(210, 'x')),
       u8"１行のデータが長すぎます（データ破壊）"_sj},
      {"too many lines", manyLines, u8"データ行が長すぎます（データ破壊）"_sj},
  };
  for (const Case& c : cases) {
    ClearPages();
    Put("bad.dat", c.text);
    // Resuming is asked for, yet these files must fail before the first variable is replaced.
    EXPECT_EQ(LoadVariables("bad.dat", 1), 0) << c.what;
    ASSERT_EQ(Pages().size(), 1u) << c.what;
    EXPECT_EQ(Pages()[0].message, c.message) << c.what;
    EXPECT_EQ(Pages()[0].secondText, mFolder.Path() + "\\bad.dat") << c.what;
    EXPECT_EQ(NumberValue("HP"), -5) << c.what;
    EXPECT_EQ(NumericCount(), 3) << c.what;
    EXPECT_STREQ(StringValue(0), u8"太郎"_sj) << c.what;
  }
  ClearPages();
  EXPECT_EQ(LoadVariables("missing.dat", 0), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"ファイルが開けません"_sj});
}

TEST_F(VariableSaveTest, MoreStringVariablesThanTheStoreHoldsAreRefused) {
  std::string text =
      u8"－－－－－－－－－－－－ツムギマルコ変数データ\n3\nHP\n1\nA:0:\n1\nA:1:\n1\n"_sj
      u8"－－－－－－－－－－－－ツムギマルコ文字変数データ\n501\n"_sj;
  // The numeric part matches the declared variables and the string count matches its 501 pairs, so
  // the layout gives no cause for refusal. HP stays at -5 and does not take the file's 1, which
  // shows that the numeric variables are not replaced first.
  for (int i = 0; i < 501; ++i) text += NumberedName("s", i) + "\nv\n";
  text +=
      u8"－－－－－－別シナリオ履歴\n0\nstart.txt\n0\n－－－－－今の行数\n0\n"_sj
      u8"－－－－－－－－－－－－ツムギマルコデータ終了\n"_sj;
  Put("many.dat", text);
  EXPECT_EQ(LoadVariables("many.dat", 0), 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(NumberValue("HP"), -5);
  EXPECT_EQ(StringCount(), 1);
}

TEST_F(VariableSaveTest, BadResumeDataReplacesOnlyTheVariables) {
  Put("start.txt", "line0\n");
  // A marker value above the current top: it shows that the stack is not filled in before the
  // history is found sound.
  ScenarioStack[1].returnLine = 42;
  // The history must begin with the start scenario, and its top must lie within the stack and
  // within the entries present: a top of 5 needs six pairs where the file has one.
  struct Case {
    const char* what;
    std::string from, to;
  } const cases[] = {
      {"entry 0 is not the start", "0\nstart.txt\n3\n", "0\nother.txt\n3\n"},
      {"negative top", "0\nstart.txt\n3\n", "-1\nstart.txt\n3\n"},
      {"top beyond the stack", "0\nstart.txt\n3\n", "1100\nstart.txt\n3\n"},
      {"top beyond the file", "0\nstart.txt\n3\n", "5\nstart.txt\n3\n"},
      {"current line negative", u8"行数\n7\n"_sj, u8"行数\n-7\n"_sj},
      {"current line huge", u8"行数\n7\n"_sj, u8"行数\n2147483647\n"_sj},
  };
  for (const Case& c : cases) {
    ClearPages();
    g.StackLevel = 0;
    g.CurrentLine = 11;
    SetNumericValue(FindNumericVariable("HP"), 99);
    std::string text = Expected();
    text.replace(text.find(c.from), c.from.size(), c.to);
    Put("r.dat", text);
    EXPECT_EQ(LoadVariables("r.dat", 1), 0) << c.what;
    EXPECT_EQ(Messages(), std::vector<std::string>{u8"シナリオ復帰データが破壊されています"_sj})
        << c.what;
    EXPECT_EQ(NumberValue("HP"), -5) << c.what;  // the variables are already replaced
    EXPECT_EQ(g.StackLevel, 0) << c.what;
    EXPECT_EQ(g.CurrentLine, 11) << c.what;
    EXPECT_EQ(ScenarioStack[1].returnLine, 42) << c.what;
  }
  // A top scenario that cannot be loaded leaves the text and line as they were.
  ClearPages();
  std::string text = Expected();
  text.replace(text.find("0\nstart.txt\n3\n"), 14, "1\nstart.txt\n3\ngone.txt\n4\n");
  Put("gone.dat", text);
  EXPECT_EQ(LoadVariables("gone.dat", 1), 0);
  EXPECT_EQ(Messages().back(), u8"復帰先のシナリオが見つかりません"_sj);
  EXPECT_EQ(g.CurrentLine, 11);
}

TEST_F(VariableSaveTest, AFailedSaveKeepsThePreviousSave) {
  Put("save1.dat", "previous");
  // The temporary file cannot be created where a folder of its name stands.
  std::filesystem::create_directory(Host("save1.dat.tmp~"));
  platform::InvalidateListingCache();
  EXPECT_EQ(SaveVariables("save1.dat"), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"ファイルのオープンに失敗しました"_sj});
  EXPECT_EQ(Get("save1.dat"), "previous");

  ClearPages();
  // Here the target name itself is taken by a folder, which must still be a folder after the
  // refusal.
  std::filesystem::create_directory(Host("folder"));
  platform::InvalidateListingCache();
  EXPECT_EQ(SaveVariables("folder"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(Host("folder")));

  // A name that climbs out of the game folder writes nothing outside it.
  ClearPages();
  EXPECT_EQ(SaveVariables("..\\escaped.dat"), 1);
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(mFolder.Path()).parent_path() / "escaped.dat"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(mFolder.Path()).parent_path() /
                                       "escaped.dat.tmp~"));
}

// A full disk: the writes fail once the stream's buffer is full and the close fails because
// what is left cannot be flushed either.
std::unique_ptr<platform::TextWriter> OpenOnFullDisk(const std::string&) {
  // /dev/full is a Linux device that can be opened but fails writes for lack of space; the
  // requested path is ignored.
  return platform::TextWriter::OverStream(std::fopen("/dev/full", "wb"));
}

TEST_F(VariableSaveTest, AFailedWriteWhoseCloseFailsReportsTheCloseAndKeepsThePreviousSave) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Put("save1.dat", "previous");
  // More text than a stream buffer holds, so a write fails before the close.
  for (int k = 0; k < 2000; ++k) DeclareNumber(NumberedName("V", k).c_str(), k);
  SetSaveFileOpener(OpenOnFullDisk);
  const int result = SaveVariables("save1.dat");
  // Put back before the assertions, since a failed ASSERT leaves the test and the opener would
  // stay in force for later ones.
  SetSaveFileOpener(nullptr);
  EXPECT_EQ(result, 1);
  // Of the two failures only the one from closing is reported.
  ASSERT_EQ(Messages(), std::vector<std::string>{u8"ファイルをクローズできません"_sj});
  EXPECT_EQ(Pages()[0].secondText, u8"何らかのマシントラブルと考えられます"_sj);
  EXPECT_EQ(Get("save1.dat"), "previous");
  EXPECT_FALSE(std::filesystem::exists(Host("save1.dat.tmp~")));
}

TEST_F(VariableSaveTest, SavesNeverWriteThroughLinksNamedLikeTheirFiles) {
  // A link in the game folder named like the save, its working file or the staging file must
  // not carry the save into the file it points at.
  const std::string working = "save1.dat" + std::string(platform::kWorkingFileSuffix);
  struct Case {
    bool scrambled;
    const char* link;
  } cases[] = {
      {false, "save1.dat"},    {false, working.c_str()}, {true, "save1.dat"},
      {true, working.c_str()}, {true, "SAV_D_DMY"},
  };
  g.CurrentLine = 7;
  for (const Case& c : cases) {
    std::filesystem::remove(Host("save1.dat"));
    Put("other.dat", "another game file");
    std::filesystem::create_symlink(Host("other.dat"), Host(c.link));
    platform::InvalidateListingCache();
    g.SaveFilesScrambled = c.scrambled ? 1 : 0;
    EXPECT_EQ(SaveVariables("save1.dat"), 0) << c.link;
    EXPECT_EQ(Get("other.dat"), "another game file") << c.link;
    std::string saved = Get("save1.dat");
    if (c.scrambled) ByteScramble(reinterpret_cast<unsigned char*>(saved.data()), saved.size());
    EXPECT_EQ(saved, WithCrLf(Expected())) << c.link;
    EXPECT_FALSE(std::filesystem::is_symlink(Host("save1.dat"))) << c.link;
    // symlink_status looks at the link itself; a plain exists would follow it and miss one whose
    // target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Host(working)))) << c.link;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Host("SAV_D_DMY"))))
        << c.link;
  }
  EXPECT_TRUE(Pages().empty());
}

TEST_F(VariableSaveTest, CommandsSaveLoadCheckAndJump) {
  // Counted from 0, the commands stand at 0, 2, 7, 12 and 14 and the labels' names at 6 and 11. A
  // command that does not jump stops at its last parameter line, one that jumps stops at the
  // label's name.
  SetLines({u8"＃セーブ"_sj, "s.dat", u8"＃ロード確認"_sj, "none.dat", "L", u8"＃ラベル"_sj, "L",
            u8"＃セーブ確認"_sj, "s.dat", "L2", u8"＃ラベル"_sj, "L2", u8"＃ロード"_sj, "",
            u8"＃セーブ確認"_sj, "x", ""});
  g.CurrentLine = 0;
  SaveLoadCommand();
  EXPECT_EQ(g.CurrentLine, 1);
  EXPECT_TRUE(Exists("s.dat"));
  EXPECT_EQ(g.SAVE_flg, 1);

  g.CurrentLine = 2;
  SaveLoadCommand();  // no such file: to the label's name line
  EXPECT_EQ(g.CurrentLine, 6);

  g.CurrentLine = 7;
  SaveLoadCommand();  // the file exists: no save, to L2
  EXPECT_EQ(g.CurrentLine, 11);

  ClearPages();
  g.CurrentLine = 12;
  // The file name is empty here; in the command at 14 the file name is there but the label is
  // empty.
  SaveLoadCommand();
  g.CurrentLine = 14;
  SaveLoadCommand();
  EXPECT_EQ(g.CurrentLine, 16);
  EXPECT_EQ(Messages(), (std::vector<std::string>{u8"＃ロードするファイル名がありません"_sj,
                                                  u8"＃セーブ上書き確認時の"_sj}));

  // ＃ロード確認 with an existing file loads and goes on after the label line.
  ClearPages();
  SetNumericValue(FindNumericVariable("HP"), 50);
  SetLines({u8"＃ロード確認"_sj, "s.dat", "L"});
  // The label L is nowhere in these lines, which does not matter because an existing file is
  // loaded without a jump.
  SaveLoadCommand();
  EXPECT_EQ(NumberValue("HP"), -5);
  EXPECT_EQ(g.CurrentLine, 2);
  EXPECT_TRUE(Pages().empty());
}

}  // namespace
}  // namespace tsumugi::test
