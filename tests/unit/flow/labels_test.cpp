// Label and block searches, jumps, numbered labels reached by execution.
#include "scenario/labels.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "flow_fixture.h"
#include "scenario/scenario_text.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

class LabelsTest : public FlowTest {};

TEST_F(LabelsTest, LabelSearchTakesTheFirstNameDirectlyUnderALabelLine) {
  SetLines({
      "A",          // 0: a name at line 0 has no line above it
      "＃ラベル",   // 1
      "B",          // 2
      "A",          // 3: not under a label line
      "＃ラベル",   // 4
      "A",          // 5
      "＃ラベル",   // 6
      "A",          // 7: the same name again
      "＃ラベルX",  // 8: any line beginning with ＃ラベル counts
      "C",          // 9
  });
  EXPECT_EQ(LabelSearch("A"), 5);
  EXPECT_EQ(LabelSearch("B"), 2);
  EXPECT_EQ(LabelSearch("C"), 9);
  EXPECT_EQ(LabelSearch("D"), -1);
  EXPECT_EQ(LabelSearch("B "), -1);  // whole lines compare
}

TEST_F(LabelsTest, LabelAtLineZeroIsNeverFound) {
  SetLines({"X", "＃ラベル"});
  EXPECT_EQ(LabelSearch("X"), -1);
}

TEST_F(LabelsTest, BlockSearchKeepsToTheBlockLevel) {
  SetLines({
      "＃選択",      // 0  outer choice
      "はい",        // 1
      "いいえ",      // 2
      "＃1",         // 3
      "＃選択",      // 4  inner choice
      "ア",          // 5
      "＃2",         // 6  inner label
      "＃＃＃＃",    // 7  inner end
      "＃選択位置",  // 8  a setting, not a block
      "＃分岐範囲",  // 9  opens a block
      "＃2",         // 10
      "＃＃＃＃",    // 11
      "＃2",         // 12 outer label
      "＃＃＃＃",    // 13 outer end
      "＃2",         // 14 after the block
  });
  struct Case {
    int from;
    const char* target;
    const char* mode;
    int expected;
  };
  const Case cases[] = {
      {0, "＃2", "選択", 12},     // the outer label, not the inner ones
      {4, "＃2", "選択", 6},      // from the inner choice
      {3, "＃＃＃＃", "数", 13},  // the end of the block line 3 is in
      {6, "＃＃＃＃", "数", 7},   // the inner block's end
      {12, "＃＃＃＃", "数", 13}, {13, "＃＃＃＃", "数", -1},  // nothing closes the top level
      {0, "＃3", "選択", -1},     {0, "＃2", "その他", 12},    // other modes look at depth 0
  };
  for (const Case& c : cases) {
    g.CurrentLine = c.from;
    EXPECT_EQ(BlockSearch(c.target, c.mode), c.expected) << "from " << c.from << " " << c.mode;
  }
}

TEST_F(LabelsTest, BlockSearchStopsAtTheEndOfTheScenario) {
  SetLines({"＃選択", "ア"});
  std::snprintf(ScenarioText[10], kScenarioSlotSize, "%s", "＃1");  // a slot past the file
  g.CurrentLine = 0;
  EXPECT_EQ(BlockSearch("＃1", "選択"), -1);
}

TEST_F(LabelsTest, ChoiceLabelJumpFindsThePickedLabelAndResetsResult) {
  SetLines({"＃選択", "ア", "イ", "＃1", "x", "＃2", "y", "＃＃＃＃"});
  g.CurrentLine = 2;
  g.result = 2;
  EXPECT_EQ(ChoiceLabelJump(), 5);
  EXPECT_EQ(g.result, 0);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(LabelsTest, ChoiceLabelJumpReportsAMissingLabel) {
  SetLines({"＃選択", "ア", "＃1", "＃＃＃＃"});
  g.CurrentLine = 1;
  g.result = 4;
  EXPECT_EQ(ChoiceLabelJump(), -1);
  EXPECT_EQ(g.result, 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, "該当ラベルがありません");
  EXPECT_EQ(Pages()[0].secondText, "＃選択～＃＃＃＃をチェックしてください");
}

TEST_F(LabelsTest, ChoiceLabelJumpRefusesALabelBeyondLine4500) {
  SetLines({"＃選択", "ア"});
  std::snprintf(ScenarioText[4501], kScenarioSlotSize, "%s", "＃1");
  g.LineCount = 4504;
  g.CurrentLine = 1;
  g.result = 1;
  EXPECT_EQ(ChoiceLabelJump(), -1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, "予期しないエラーです");
  EXPECT_EQ(Pages()[0].secondText, "該当ラベルが４５００行を超えました");
}

TEST_F(LabelsTest, GoJumpsToTheLineAfterTheLabelName) {
  SetLines({"＃ＧＯＴＯ", "先", "x", "＃ラベル", "先", "y"});
  g.CurrentLine = 0;
  GoCommand();
  EXPECT_EQ(g.CurrentLine, 4);  // the tick's increment runs line 5 next
  EXPECT_TRUE(Pages().empty());
}

TEST_F(LabelsTest, GoToAMissingLabelReportsTheNameAndGoesOnAfterIt) {
  SetLines({"＃ＧＯ", "無い", "x"});
  g.CurrentLine = 0;
  GoCommand();
  EXPECT_EQ(g.CurrentLine, 1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, "該当するラベルが見つかりません");
  EXPECT_EQ(Pages()[0].secondText, "無い");
  EXPECT_EQ(Pages()[0].lineNumber, 2);
}

TEST_F(LabelsTest, NumberedLabelOutsideABlockIsReported) {
  SetLines({"＃1", "x"});
  g.CurrentLine = 0;
  NumberedLabelCommand();
  EXPECT_EQ(g.CurrentLine, 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, "＃数の位置がおかしいです");
  EXPECT_EQ(Pages()[0].secondText, "＃選択（又は分岐）～＃＃＃＃の間にありません");
}

// A jump into an alternative runs into the next numbered label and goes on at the block's end;
// the next alternative would report a missing label if it ran.
TEST_F(LabelsTest, JumpIntoABranchRunsIntoTheNextLabelAndLandsOnTheBlockEnd) {
  SetLines({
      "＃ＧＯ",          // 0
      "中",              // 1
      "＃選択",          // 2
      "ア",              // 3
      "イ",              // 4
      "＃1",             // 5
      "＃ラベル",        // 6
      "中",              // 7
      "//一",            // 8
      "＃２　二つ目",    // 9  normalised to ＃2
      "＃ＧＯ",          // 10
      "無い",            // 11
      "＃＃＃＃＃＃",    // 12 normalised to ＃＃＃＃
      "＃クリック待ち",  // 13
  });
  g.CurrentLine = 0;
  EXPECT_EQ(RunUntilWait(), 5);  // lines 0, 8, 9, 12 and 13
  EXPECT_EQ(g.CurrentLine, 14);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_TRUE(Pages().empty());
}

}  // namespace
}  // namespace tsumugi::test
