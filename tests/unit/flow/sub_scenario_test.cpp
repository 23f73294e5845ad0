// Sub-scenario calls over the stack, the choice-scenario return, the right-click settings.
#include "scenario/sub_scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/scenario_text.h"
#include "base/stack.h"
#include "flow_fixture.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

class SubScenarioTest : public FlowTest {
 protected:
  // The caller: start.txt loaded at level 0 with a ＃別シナリオ line at line 10.
  void StartWith(const std::vector<std::string>& callLines) {
    std::vector<std::string> lines(10, "//");
    for (const std::string& l : callLines) lines.push_back(l);
    WriteScenario("start.txt", lines);
    SetLines(lines);
    g.CurrentLine = 10;
  }
};

TEST_F(SubScenarioTest, CallPushesTheCallerAndStartsTheNewFileAtLineZero) {
  WriteScenario("sub.txt", {u8"子"_sj, "//"});
  StartWith({u8"＃別シナリオ"_sj, "sub"});
  // Left over from the caller: a click wait and text in progress. The call must clear them, or the
  // new file would start in the middle of a wait.
  g.clk_mati = 1;
  g.moji_s = 1;
  g.moji_gyo = 3;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 1);
  EXPECT_EQ(g.StackLevel, 1);
  EXPECT_STREQ(ScenarioStack[1].name, "sub.txt");
  EXPECT_EQ(ScenarioStack[0].returnLine, 11);  // resumes at line 12, after the name line
  EXPECT_EQ(g.CurrentLine, -1);
  EXPECT_STREQ(ScenarioLine(0), u8"子"_sj);
  EXPECT_EQ(g.clk_mati, 0);
  EXPECT_EQ(g.moji_s, 0);
  EXPECT_EQ(g.moji_gyo, 0);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(SubScenarioTest, CallWithLabelStartsAfterTheLabel) {
  WriteScenario("sub.txt", {"a", u8"＃ラベル"_sj, u8"ここ"_sj, "b"});
  StartWith({u8"＃別シナリオラベル"_sj, "sub", u8"ここ"_sj});
  EXPECT_EQ(CallScenario(kCallOtherScenario), 1);
  EXPECT_EQ(ScenarioStack[0].returnLine, 12);  // after the label line
  EXPECT_EQ(g.CurrentLine, 2);
}

TEST_F(SubScenarioTest, CallWithAMissingLabelStartsAtLineZero) {
  WriteScenario("sub.txt", {"a"});
  StartWith({u8"＃別シナリオラベル"_sj, "sub", u8"無い"_sj});
  EXPECT_EQ(CallScenario(kCallOtherScenario), 1);
  // The file is loaded and the level pushed before the label is looked up, so a missing label only
  // costs the jump: the new file runs from its top after the page.
  EXPECT_EQ(g.CurrentLine, -1);
  EXPECT_EQ(g.StackLevel, 1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"該当するラベルが見つかりません"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"無い"_sj);
}

TEST_F(SubScenarioTest, MissingFileIsReportedAndNothingChanges) {
  StartWith({u8"＃別シナリオ"_sj, u8"無い"_sj});
  EXPECT_EQ(CallScenario(kCallOtherScenario), 0);
  EXPECT_EQ(g.StackLevel, 0);
  EXPECT_EQ(g.CurrentLine, 11);  // execution goes on after the name line
  // The caller's text must still be in the line table, since execution continues in it.
  EXPECT_STREQ(ScenarioLine(10), u8"＃別シナリオ"_sj);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"別シナリオのファイルがありません。"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"無い"_sj);
}

TEST_F(SubScenarioTest, CallingTheCallerGoesBackToItsLevel) {
  WriteScenario("start.txt", {"//"});
  WriteScenario("b.txt", {"//"});
  SetScenarioName(1, "a.txt");
  SetScenarioName(2, "b.txt");
  ScenarioStack[0].returnLine = 7;
  ScenarioStack[1].returnLine = 8;
  // The stack is start, a, b with b running. Calling start drops back to level 0; pushing a fourth
  // entry would let files that call each other deepen the stack without end.
  g.StackLevel = 2;
  SetLines({u8"＃別シナリオ"_sj, "start"});
  g.CurrentLine = 0;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 1);
  EXPECT_EQ(g.StackLevel, 0);
  EXPECT_EQ(ScenarioStack[0].returnLine, 7);  // kept: no new return line is written
  EXPECT_EQ(g.CurrentLine, -1);
}

TEST_F(SubScenarioTest, SelfCallRestartsAtTheSameLevel) {
  // The running file is loaded again from disk, so it has to exist there as well as in the line
  // table.
  WriteScenario("start.txt", {u8"＃別シナリオ"_sj, "start"});
  SetLines({u8"＃別シナリオ"_sj, "start"});
  g.CurrentLine = 0;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 1);
  EXPECT_EQ(g.StackLevel, 0);
  EXPECT_EQ(g.CurrentLine, -1);
}

TEST_F(SubScenarioTest, CallingACallerIsRefusedWhenSelfCallsAreOff) {
  WriteScenario("start.txt", {"//"});
  SetScenarioName(1, "b.txt");
  g.StackLevel = 1;
  // With self-calls off, a file anywhere on the stack is refused, not just the running one: here
  // level 1 calls level 0.
  g.betu_SPT_jiko = 0;
  SetLines({u8"＃別シナリオ"_sj, "start"});
  g.CurrentLine = 0;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 0);
  EXPECT_EQ(g.StackLevel, 1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message,
            u8"＃別シナリオの無限ループ（結果的に自分自身を呼んでいる）です"_sj);
  EXPECT_EQ(Pages()[0].secondText, "start");
}

TEST_F(SubScenarioTest, MissingFileWhoseNamePartIsOnTheStackGoesBackThere) {
  // "old\x.txt" is gone, but level 1 was opened as "x.txt".
  WriteScenario("x.txt", {"//"});
  SetScenarioName(1, "x.txt");
  SetScenarioName(2, "y.txt");
  g.StackLevel = 2;
  // The name asks for old\x.txt, which doesn't exist. The part after the backslash matches level
  // 1, so the call goes back there without an error page.
  SetLines({u8"＃別シナリオ"_sj, "old\\x"});
  g.CurrentLine = 0;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 1);
  EXPECT_EQ(g.StackLevel, 1);
  EXPECT_TRUE(Pages().empty());
}

// Going back to a level whose file cannot be read again leaves the caller where it was: its
// text is still loaded, so its level stays (one below the target would name another file, or
// be negative).
TEST_F(SubScenarioTest, FailedReloadOfALevelOnTheStackKeepsTheCallersLevel) {
  // No file is written for this test. "x" matches level 0 by its last part, but reading gone\x.txt
  // again fails.
  SetScenarioName(0, "gone\\x.txt");
  SetScenarioName(1, "b.txt");
  g.StackLevel = 1;
  SetLines({u8"＃別シナリオ"_sj, "x"});
  g.CurrentLine = 0;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 0);
  EXPECT_EQ(g.StackLevel, 1);
  EXPECT_STREQ(ScenarioLine(0), u8"＃別シナリオ"_sj);
  ASSERT_FALSE(Pages().empty());
  // Only the last page is compared, so a page reported earlier by the failed load does not matter.
  EXPECT_EQ(Pages().back().message,
            u8"別シナリオのファイルがないか、ファイルに異常が起きました。"_sj);
  EXPECT_EQ(Pages().back().secondText, "x");
}

TEST_F(SubScenarioTest, CallAtLevel1001IsRefused) {
  WriteScenario("sub.txt", {"//"});
  SetLines({u8"＃別シナリオ"_sj, "sub"});
  // The call from level 1000 still succeeds and reaches 1001; the refusal starts with the next
  // one.
  g.StackLevel = 1000;
  g.CurrentLine = 0;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 1);
  EXPECT_EQ(g.StackLevel, 1001);
  // The first call replaced the line table with sub.txt, so a command has to be put back. sub2.txt
  // is never written, yet the page is about the depth: the level is checked before the file.
  SetLines({u8"＃別シナリオ"_sj, "sub2"});
  g.CurrentLine = 0;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 0);
  EXPECT_EQ(g.StackLevel, 1001);
  EXPECT_EQ(Pages().at(0).lineNumber, 1);  // the page names the command line
  EXPECT_EQ(g.CurrentLine, 1);             // execution goes on after the name line
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"別シナリオから別シナリオを1000階層以上呼んでいます"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"（右クリックシナリオも含みます）"_sj);
}

TEST_F(SubScenarioTest, FileNameTooLongForAStackLevelIsRefused) {
  // The 200-character path, the ten-character name and ".txt" make 214 characters. The refusal
  // uses the same page as a missing file.
  std::memset(g.tx_path, 'p', 200);
  g.tx_path[200] = '\0';
  SetLines({u8"＃別シナリオ"_sj, "abcdefghij"});
  g.CurrentLine = 0;
  EXPECT_EQ(CallScenario(kCallOtherScenario), 0);
  EXPECT_EQ(g.StackLevel, 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"別シナリオのファイルがありません。"_sj);
}

TEST_F(SubScenarioTest, BuiltInSystemScreenIsPushedWithoutAFile) {
  SetLines({"//", u8"＃クリック待ち"_sj, "//"});
  g.R_spt_f = 2;
  g.CurrentLine = 2;  // the right click comes after the tick moved past the waiting line
  EXPECT_EQ(CallScenario(kCallRightClick), 1);
  EXPECT_EQ(g.StackLevel, 1);
  EXPECT_STREQ(ScenarioStack[1].name, "dokodemo_pack.txt");
  // One less than the current line, so that it names the waiting line and the click wait runs
  // again on return.
  EXPECT_EQ(ScenarioStack[0].returnLine, 1);
  EXPECT_EQ(g.R_spt_do, 1);
  EXPECT_EQ(g.R_spt_k, 1);
  // No such file is in the game folder; the 187 lines are built into the program. A change to the
  // built-in text has to change this count too.
  EXPECT_EQ(g.LineCount, 187);
  EXPECT_EQ(g.CurrentLine, -1);
}

TEST_F(SubScenarioTest, GameRightClickScenarioUsesItsPathAndName) {
  // The folder must exist before the file is written. The setting holds the path with a backslash,
  // and the stack entry keeps it in that form.
  std::filesystem::create_directories(mFolder.At("sys"));
  WriteScenario("sys/menu.txt", {"//"});
  std::snprintf(g.R_spt, sizeof g.R_spt, "%s", "menu");
  std::snprintf(g.R_spt_path, sizeof g.R_spt_path, "%s", "sys\\");
  g.R_spt_f = 1;
  SetLines({"//", "//", "//"});
  g.CurrentLine = 2;
  EXPECT_EQ(CallScenario(kCallRightClick), 1);
  EXPECT_STREQ(ScenarioStack[1].name, "sys\\menu.txt");
  EXPECT_EQ(ScenarioStack[0].returnLine, 1);
  EXPECT_EQ(g.R_spt_do, 1);
}

TEST_F(SubScenarioTest, ChoiceScenarioCallAndReturn) {
  WriteScenario("start.txt", {"//", "//", "//", u8"＃選択シナリオ"_sj, u8"ア"_sj});
  WriteScenario("sel.txt", {"//"});
  SetLines({"//", "//", "//", u8"＃選択シナリオ"_sj, u8"ア"_sj});
  std::snprintf(g.sentaku_sinario, sizeof g.sentaku_sinario, "%s", "sel");
  g.CurrentLine = 3;
  // The level to return to is noted before the call, because the call raises g.StackLevel.
  // ReturnFromChoiceScenario goes by this value.
  g.sen_sinario_spt_k = g.StackLevel;
  EXPECT_EQ(CallScenario(kCallChoiceScenario), 1);
  g.sen_sinario_kidoF = 1;
  EXPECT_EQ(g.StackLevel, 1);
  // Here the command line itself is stored, unlike the call of another scenario, which stores the
  // last parameter line.
  EXPECT_EQ(ScenarioStack[0].returnLine, 3);

  // A timed wait is open in the called scenario; the return must end it so that the caller does
  // not inherit it.
  g.Jikan_Mati_s = 1;
  g.CurrentLine = 0;
  ReturnFromChoiceScenario();
  EXPECT_EQ(g.StackLevel, 0);
  EXPECT_EQ(g.sen_sinario_kidoF, 0);
  EXPECT_EQ(g.Jikan_Mati_s, 0);
  EXPECT_EQ(g.CurrentLine, 3);
  EXPECT_STREQ(ScenarioLine(3), u8"＃選択シナリオ"_sj);
}

TEST_F(SubScenarioTest, ChoiceScenarioReturnToANegativeLevelStartsOver) {
  WriteScenario("start.txt", {"//"});
  // A negative level can't index the stack, so the return reports it and falls back to level 0,
  // whose file must be readable.
  g.sen_sinario_spt_k = -3;
  ScenarioStack[0].returnLine = 0;
  ReturnFromChoiceScenario();
  EXPECT_EQ(g.StackLevel, 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"シナリオＮＯがマイナスになりました"_sj);
}

TEST_F(SubScenarioTest, CompareFileNamesLooksAfterTheLastBackslash) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"a.txt", "a.txt", 0},
      {"dir\\a.txt", "a.txt", 0},
      {"x\\y\\a.txt", "z\\a.txt", 0},
      {"a.txt", "b.txt", 1},
      {"a.txt", "a.tx", 1},
      {u8"表.txt"_sj, u8"表.txt"_sj, 0},  // 表 ends in the byte of "\"; it is not a separator
      {u8"表.txt"_sj, ".txt", 1},
  };
  for (const Case& c : cases) {
    // A mismatch may come back as any non-zero value, so results are reduced to 0 or 1 before
    // comparing.
    EXPECT_EQ(CompareFileNames(c.a, c.b) == 0 ? 0 : 1, c.expected) << c.a << " " << c.b;
  }
}

TEST_F(SubScenarioTest, OtherScenarioSelfSettings) {
  // Both forms stand alone on their line, so the command leaves g.CurrentLine where it is.
  SetLines({u8"＃別シナリオ自己オフ"_sj, u8"＃別シナリオ自己"_sj});
  g.CurrentLine = 0;
  OtherScenarioCommand();
  EXPECT_EQ(g.betu_SPT_jiko, 0);
  EXPECT_EQ(g.CurrentLine, 0);
  g.CurrentLine = 1;
  OtherScenarioCommand();
  EXPECT_EQ(g.betu_SPT_jiko, 1);
}

TEST_F(SubScenarioTest, RightClickScenarioCommandKeepsTheOldSettingForAMissingFile) {
  WriteScenario("menu.txt", {"//"});
  SetLines({u8"＃右クリックシナリオ"_sj, "menu", u8"＃右クリックシナリオ"_sj, u8"無い"_sj});
  g.CurrentLine = 0;
  RightClickScenarioCommand();
  EXPECT_EQ(g.CurrentLine, 1);
  EXPECT_EQ(g.R_spt_f, 1);
  EXPECT_STREQ(g.R_spt, "menu");
  // The second command names a missing file. Its name line is still skipped, so it won't run as
  // scenario text, and "menu" stays in force.
  g.CurrentLine = 2;
  RightClickScenarioCommand();
  EXPECT_EQ(g.CurrentLine, 3);
  EXPECT_STREQ(g.R_spt, "menu");
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"右クリックシナリオのファイルがありません"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"無い"_sj);
}

TEST_F(SubScenarioTest, SaveAnywhereSettings) {
  // The forced form comes first because it is refused until saving anywhere has been turned on.
  // R_spt_f is shared with the right-click scenario: 0 is off, 1 the game's own file and 2 the
  // built-in screen, so each setting replaces the other.
  SetLines({u8"＃どこでもセーブ強制"_sj, u8"＃どこでもセーブ"_sj, u8"＃どこでもセーブオフ"_sj});
  g.CurrentLine = 0;
  SaveAnywhereCommand();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"＃どこでもセーブを指定してから起動してください"_sj);
  EXPECT_EQ(g.dokodemo_kyousei_F, 0);
  g.CurrentLine = 1;
  SaveAnywhereCommand();
  EXPECT_EQ(g.R_spt_f, 2);
  g.CurrentLine = 2;
  SaveAnywhereCommand();
  EXPECT_EQ(g.R_spt_f, 0);
}

}  // namespace
}  // namespace tsumugi::test
