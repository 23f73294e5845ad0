// Range, maximum and string branches: the label they pick and their refusals.
#include "choice/branches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_fixture.h"
#include "scenario/scenario_text.h"
#include "state/engine_state.h"
#include "vars/variable_store.h"

namespace tsumugi::test {
namespace {

class BranchesTest : public FlowTest {
 protected:
  // A branch command with its parameter lines, then a block of labels ＃0 ... ＃3 (each label
  // line followed by one line) and its end. Returns the line of each label.
  std::vector<int> SetBranch(const std::vector<std::string>& command) {
    std::vector<std::string> lines = command;
    std::vector<int> labelLines;
    for (int i = 0; i <= 3; ++i) {
      labelLines.push_back(static_cast<int>(lines.size()));
      lines.push_back("＃" + std::to_string(i));
      lines.push_back("//");
    }
    lines.push_back("＃＃＃＃");
    SetLines(lines);
    g.CurrentLine = 0;
    Pages().clear();
    return labelLines;
  }
  void Set(const char* name, int value) { SetNumericValue(FindNumericVariable(name), value); }
  void ExpectOnePage(const char* message, const char* secondText) {
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].message, message);
    EXPECT_EQ(Pages()[0].secondText, secondText);
  }
};

TEST_F(BranchesTest, RangeBranchPicksTheRangeHoldingTheBase) {
  struct Case {
    int hp;
    int label;
  };
  // A separator belongs to the range above it.
  const Case cases[] = {{30, 1}, {9, 0}, {100, 3}, {50, 2}, {10, 1}, {-5, 0}};
  DeclareNumber("ＨＰ", 0);
  for (const Case& c : cases) {
    Set("ＨＰ", c.hp);
    const std::vector<int> labels = SetBranch({"＃分岐範囲", "ＨＰ", "１０", "50", "１００", ""});
    RangeBranchCommand();
    EXPECT_EQ(g.CurrentLine, labels[c.label]) << "HP " << c.hp;
    EXPECT_TRUE(Pages().empty());
  }
}

TEST_F(BranchesTest, RangeBranchBaseMustNameAVariable) {
  DeclareNumber("ＨＰ", 30);
  SetBranch({"＃分岐範囲", "30", "10", ""});
  RangeBranchCommand();
  ExpectOnePage("＃分岐範囲の基準となる「変数」が「数」です", "30");

  const std::vector<int> labels = SetBranch({"＃分岐範囲", "ＨＰ*0+30", "10", ""});
  RangeBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[1]);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(BranchesTest, RangeBranchRefusals) {
  DeclareNumber("ＨＰ", 30);
  struct Case {
    std::vector<std::string> command;
    const char* message;
    const char* secondText;
  };
  const Case cases[] = {
      {{"＃分岐範囲", ""}, "＃分岐範囲で分岐の基準となる", "「変数」が指定されていません"},
      {{"＃分岐範囲", "ＨＰ", ""},
       "区間を区切る数がありません",
       "（パラメータの直後にリターンがあります）"},
      {{"＃分岐範囲", "ＨＰ", "10", "10", ""}, "範囲の大小関係が間違っています", "10"},
      {{"＃分岐範囲", "ＨＰ", "20", "5", ""}, "範囲の大小関係が間違っています", "20"},
  };
  for (const Case& c : cases) {
    const int after = static_cast<int>(c.command.size()) - 1;
    SetBranch(c.command);
    RangeBranchCommand();
    ExpectOnePage(c.message, c.secondText);
    EXPECT_LE(g.CurrentLine, after);  // no jump
  }
}

TEST_F(BranchesTest, RangeBranchTakesAtMost99Separators) {
  DeclareNumber("ＨＰ", 1000);
  std::vector<std::string> command = {"＃分岐範囲", "ＨＰ"};
  for (int i = 1; i <= 99; ++i) command.push_back(std::to_string(i));
  command.push_back("");
  std::vector<int> labels = SetBranch(command);
  // Label ＃99 is the one wanted; the block only has ＃0 ... ＃3.
  RangeBranchCommand();
  ExpectOnePage("該当ラベルがありません", "＃選択～＃＃＃＃をチェックしてください");

  command.insert(command.end() - 1, "100");
  SetBranch(command);
  RangeBranchCommand();
  ExpectOnePage("＃分岐範囲は１００区間までです", "（区切り数は９９まで）");
}

TEST_F(BranchesTest, RangeBranchReportsTheEvaluatorsError) {
  DeclareNumber("ＨＰ", 30);
  SetBranch({"＃分岐範囲", "ＨＰ", "10", "無い", ""});
  RangeBranchCommand();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message.rfind("ERR", 0), 0u);
  EXPECT_EQ(Pages()[0].secondText, "無い");
}

TEST_F(BranchesTest, MaximumBranchPicksTheFirstLargest) {
  DeclareNumber("Ａ", 5);
  DeclareNumber("Ｂ", 9);
  DeclareNumber("Ｃ", 9);
  std::vector<int> labels = SetBranch({"＃分岐最大", "Ａ", "Ｂ", "Ｃ", ""});
  MaximumBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[2]);
  Set("Ａ", 10);
  labels = SetBranch({"＃分岐最大", "Ａ", "Ｂ", "Ｃ", ""});
  MaximumBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[1]);
  labels = SetBranch({"＃分岐最大", ""});  // no values: the first position
  MaximumBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[1]);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(BranchesTest, MaximumBranchTakesAtMost100Values) {
  std::vector<std::string> command = {"＃分岐最大"};
  for (int i = 0; i < 101; ++i) command.push_back(std::to_string(i % 2));
  command.push_back("次");
  command.push_back("");
  SetBranch(command);
  MaximumBranchCommand();
  ExpectOnePage("＃分岐範囲は１００までです", "次");
}

TEST_F(BranchesTest, MaximumBranchWithoutItsLabel) {
  SetBranch({"＃分岐最大", "0", "0", "0", "0", "5", ""});
  MaximumBranchCommand();
  ExpectOnePage("該当ラベルがありません", "＃分岐最大～＃＃＃＃をチェックしてください");
}

TEST_F(BranchesTest, StringBranchComparesTheLineVerbatim) {
  DeclareString("答", "はい");
  std::vector<int> labels = SetBranch({"＃分岐文字", "答", "はい"});
  StringBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[1]);
  labels = SetBranch({"＃分岐文字", "答", "はい "});
  StringBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[0]);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(BranchesTest, StringBranchRefusals) {
  SetBranch({"＃分岐文字", "", "x"});
  StringBranchCommand();
  ExpectOnePage("＃分岐文字の文字変数が", "指定されていません");
  SetBranch({"＃分岐文字", "無い", "x"});
  StringBranchCommand();
  ExpectOnePage("該当する文字変数が宣言されていません", "無い");
}

}  // namespace
}  // namespace tsumugi::test
