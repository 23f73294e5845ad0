// Label and block searches, jumps, numbered labels reached by execution.
#include "scenario/labels.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/label_search.h"
#include "base/scenario_text.h"
#include "flow_fixture.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

class LabelsTest : public FlowTest {};

TEST_F(LabelsTest, LabelSearchTakesTheFirstNameDirectlyUnderALabelLine) {
  SetLines({
      "A",               // 0: a name at line 0 has no line above it
      u8"＃ラベル"_sj,   // 1
      "B",               // 2
      "A",               // 3: not under a label line
      u8"＃ラベル"_sj,   // 4
      "A",               // 5
      u8"＃ラベル"_sj,   // 6
      "A",               // 7: the same name again
      u8"＃ラベルX"_sj,  // 8: any line beginning with ＃ラベル counts
      "C",               // 9
  });
  EXPECT_EQ(LabelSearch("A"), 5);
  EXPECT_EQ(LabelSearch("B"), 2);
  EXPECT_EQ(LabelSearch("C"), 9);
  EXPECT_EQ(LabelSearch("D"), -1);
  EXPECT_EQ(LabelSearch("B "), -1);  // whole lines compare
}

TEST_F(LabelsTest, LabelAtLineZeroIsNeverFound) {
  SetLines({"X", u8"＃ラベル"_sj});
  EXPECT_EQ(LabelSearch("X"), -1);
}

TEST_F(LabelsTest, BlockSearchKeepsToTheBlockLevel) {
  SetLines({
      u8"＃選択"_sj,      // 0  outer choice
      u8"はい"_sj,        // 1
      u8"いいえ"_sj,      // 2
      u8"＃1"_sj,         // 3
      u8"＃選択"_sj,      // 4  inner choice
      u8"ア"_sj,          // 5
      u8"＃2"_sj,         // 6  inner label
      u8"＃＃＃＃"_sj,    // 7  inner end
      u8"＃選択位置"_sj,  // 8  a setting, not a block
      u8"＃分岐範囲"_sj,  // 9  opens a block
      u8"＃2"_sj,         // 10
      u8"＃＃＃＃"_sj,    // 11
      u8"＃2"_sj,         // 12 outer label
      u8"＃＃＃＃"_sj,    // 13 outer end
      u8"＃2"_sj,         // 14 after the block
  });
  struct Case {
    int from;
    const char* target;
    const char* mode;
    int expected;
  };
  const Case cases[] = {
      {0, u8"＃2"_sj, u8"選択"_sj, 12},     // the outer label, not the inner ones
      {4, u8"＃2"_sj, u8"選択"_sj, 6},      // from the inner choice
      {3, u8"＃＃＃＃"_sj, u8"数"_sj, 13},  // the end of the block line 3 is in
      {6, u8"＃＃＃＃"_sj, u8"数"_sj, 7},   // the inner block's end
      {12, u8"＃＃＃＃"_sj, u8"数"_sj, 13},
      {13, u8"＃＃＃＃"_sj, u8"数"_sj, -1},  // nothing closes the top level
      {0, u8"＃3"_sj, u8"選択"_sj, -1},
      {0, u8"＃2"_sj, u8"その他"_sj, 12},  // other modes look at depth 0
  };
  for (const Case& c : cases) {
    g.CurrentLine = c.from;
    EXPECT_EQ(BlockSearch(c.target, c.mode), c.expected) << "from " << c.from << " " << c.mode;
  }
}

TEST_F(LabelsTest, BlockSearchStopsAtTheEndOfTheScenario) {
  SetLines({u8"＃選択"_sj, u8"ア"_sj});
  std::snprintf(ScenarioText[10], kScenarioSlotSize, "%s", u8"＃1"_sj);  // a slot past the file
  g.CurrentLine = 0;
  EXPECT_EQ(BlockSearch(u8"＃1"_sj, u8"選択"_sj), -1);
}

TEST_F(LabelsTest, ChoiceLabelJumpFindsThePickedLabelAndResetsResult) {
  SetLines(
      {u8"＃選択"_sj, u8"ア"_sj, u8"イ"_sj, u8"＃1"_sj, "x", u8"＃2"_sj, "y", u8"＃＃＃＃"_sj});
  g.CurrentLine = 2;
  g.result = 2;
  EXPECT_EQ(ChoiceLabelJump(), 5);
  EXPECT_EQ(g.result, 0);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(LabelsTest, ChoiceLabelJumpReportsAMissingLabel) {
  SetLines({u8"＃選択"_sj, u8"ア"_sj, u8"＃1"_sj, u8"＃＃＃＃"_sj});
  g.CurrentLine = 1;
  g.result = 4;
  EXPECT_EQ(ChoiceLabelJump(), -1);
  EXPECT_EQ(g.result, 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"該当ラベルがありません"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"＃選択～＃＃＃＃をチェックしてください"_sj);
}

TEST_F(LabelsTest, ChoiceLabelJumpRefusesALabelBeyondLine4500) {
  SetLines({u8"＃選択"_sj, u8"ア"_sj});
  std::snprintf(ScenarioText[4501], kScenarioSlotSize, "%s", u8"＃1"_sj);
  g.LineCount = 4504;
  g.CurrentLine = 1;
  g.result = 1;
  EXPECT_EQ(ChoiceLabelJump(), -1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"予期しないエラーです"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"該当ラベルが４５００行を超えました"_sj);
}

TEST_F(LabelsTest, GoJumpsToTheLineAfterTheLabelName) {
  SetLines({u8"＃ＧＯＴＯ"_sj, u8"先"_sj, "x", u8"＃ラベル"_sj, u8"先"_sj, "y"});
  g.CurrentLine = 0;
  GoCommand();
  EXPECT_EQ(g.CurrentLine, 4);  // the tick's increment runs line 5 next
  EXPECT_TRUE(Pages().empty());
}

TEST_F(LabelsTest, GoToAMissingLabelReportsTheNameAndGoesOnAfterIt) {
  SetLines({u8"＃ＧＯ"_sj, u8"無い"_sj, "x"});
  g.CurrentLine = 0;
  GoCommand();
  EXPECT_EQ(g.CurrentLine, 1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"該当するラベルが見つかりません"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"無い"_sj);
  EXPECT_EQ(Pages()[0].lineNumber, 2);
}

TEST_F(LabelsTest, NumberedLabelOutsideABlockIsReported) {
  SetLines({u8"＃1"_sj, "x"});
  g.CurrentLine = 0;
  NumberedLabelCommand();
  EXPECT_EQ(g.CurrentLine, 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"＃数の位置がおかしいです"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"＃選択（又は分岐）～＃＃＃＃の間にありません"_sj);
}

// A jump into an alternative runs into the next numbered label and goes on at the block's end;
// the next alternative would report a missing label if it ran.
TEST_F(LabelsTest, JumpIntoABranchRunsIntoTheNextLabelAndLandsOnTheBlockEnd) {
  SetLines({
      u8"＃ＧＯ"_sj,          // 0
      u8"中"_sj,              // 1
      u8"＃選択"_sj,          // 2
      u8"ア"_sj,              // 3
      u8"イ"_sj,              // 4
      u8"＃1"_sj,             // 5
      u8"＃ラベル"_sj,        // 6
      u8"中"_sj,              // 7
      u8"//一"_sj,            // 8
      u8"＃２　二つ目"_sj,    // 9  normalised to ＃2
      u8"＃ＧＯ"_sj,          // 10
      u8"無い"_sj,            // 11
      u8"＃＃＃＃＃＃"_sj,    // 12 normalised to ＃＃＃＃
      u8"＃クリック待ち"_sj,  // 13
  });
  g.CurrentLine = 0;
  EXPECT_EQ(RunUntilWait(), 5);  // lines 0, 8, 9, 12 and 13
  EXPECT_EQ(g.CurrentLine, 14);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_TRUE(Pages().empty());
}

}  // namespace
}  // namespace tsumugi::test
