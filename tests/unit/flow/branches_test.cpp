// Range, maximum and string branches: the label they pick and their refusals.
#include "choice/branches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/scenario_text.h"
#include "base/variable_store.h"
#include "flow_fixture.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

// Drives the three branch commands by calling them directly on a small scenario and checking where
// they leave g.CurrentLine. SetBranch lays out the command and its label block, puts execution on
// the command line and clears the recorded pages, so one test can run several rounds and see only
// the latest round's pages. A branch that succeeds leaves g.CurrentLine on the chosen label's own
// line, which is compared with the returned list; a refusal is checked through ExpectOnePage.
// Variables must be declared before Set changes them or a command reads them.
class BranchesTest : public FlowTest {
 protected:
  // A branch command with its parameter lines, then a block of labels ＃0 ... ＃3 (each label
  // line followed by one line) and its end. Returns the line of each label.
  std::vector<int> SetBranch(const std::vector<std::string>& command) {
    std::vector<std::string> lines = command;
    std::vector<int> labelLines;
    for (int i = 0; i <= 3; ++i) {
      // Taken before the push, so it is the label's own index. With the six command lines of the
      // range test, ＃0 to ＃3 stand at 6, 8, 10 and 12.
      labelLines.push_back(static_cast<int>(lines.size()));
      lines.push_back(u8"＃"_sj + std::to_string(i));
      lines.push_back("//");
    }
    lines.push_back(u8"＃＃＃＃"_sj);
    SetLines(lines);
    g.CurrentLine = 0;
    Pages().clear();
    return labelLines;
  }
  void Set(const char* name, int value) { SetNumericValue(FindNumericVariable(name), value); }
  void ExpectOnePage(const char* message, const char* secondText) {
    // A failed ASSERT leaves only this helper, which protects the index below; the calling test
    // goes on.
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
  DeclareNumber(u8"ＨＰ"_sj, 0);
  for (const Case& c : cases) {
    Set(u8"ＨＰ"_sj, c.hp);
    // Full-width and ASCII separators are mixed on purpose, and the empty line ends the list. With
    // 10, 50 and 100, a base of 30 has passed one separator and goes to ＃1, while 100 has passed
    // all three and goes to ＃3.
    const std::vector<int> labels =
        SetBranch({u8"＃分岐範囲"_sj, u8"ＨＰ"_sj, u8"１０"_sj, "50", u8"１００"_sj, ""});
    RangeBranchCommand();
    EXPECT_EQ(g.CurrentLine, labels[c.label]) << "HP " << c.hp;
    EXPECT_TRUE(Pages().empty());
  }
}

TEST_F(BranchesTest, RangeBranchBaseMustNameAVariable) {
  DeclareNumber(u8"ＨＰ"_sj, 30);
  SetBranch({u8"＃分岐範囲"_sj, "30", "10", ""});
  RangeBranchCommand();
  ExpectOnePage(u8"＃分岐範囲の基準となる「変数」が「数」です"_sj, "30");

  // An expression is accepted as the base when it contains a variable, even if its value is
  // constant: this one gives 30, which is above 10, so ＃1 is picked.
  const std::vector<int> labels = SetBranch({u8"＃分岐範囲"_sj, u8"ＨＰ*0+30"_sj, "10", ""});
  RangeBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[1]);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(BranchesTest, RangeBranchRefusals) {
  DeclareNumber(u8"ＨＰ"_sj, 30);
  struct Case {
    std::vector<std::string> command;
    const char* message;
    const char* secondText;
  };
  const Case cases[] = {
      {{u8"＃分岐範囲"_sj, ""},
       u8"＃分岐範囲で分岐の基準となる"_sj,
       u8"「変数」が指定されていません"_sj},
      {{u8"＃分岐範囲"_sj, u8"ＨＰ"_sj, ""},
       u8"区間を区切る数がありません"_sj,
       u8"（パラメータの直後にリターンがあります）"_sj},
      {{u8"＃分岐範囲"_sj, u8"ＨＰ"_sj, "10", "10", ""},
       u8"範囲の大小関係が間違っています"_sj,
       "10"},
      {{u8"＃分岐範囲"_sj, u8"ＨＰ"_sj, "20", "5", ""},
       u8"範囲の大小関係が間違っています"_sj,
       "20"},
  };
  for (const Case& c : cases) {
    // Index of the empty line that ends the command. ＃0 stands directly below it, so a current
    // line at or before this index proves that no label was reached.
    const int after = static_cast<int>(c.command.size()) - 1;
    SetBranch(c.command);
    RangeBranchCommand();
    ExpectOnePage(c.message, c.secondText);
    EXPECT_LE(g.CurrentLine, after);  // no jump
  }
}

TEST_F(BranchesTest, RangeBranchTakesAtMost99Separators) {
  DeclareNumber(u8"ＨＰ"_sj, 1000);
  std::vector<std::string> command = {u8"＃分岐範囲"_sj, u8"ＨＰ"_sj};
  // With the base at 1000, all 99 separators are passed. The list itself is accepted, so the page
  // is about the missing label and not about the number of ranges.
  for (int i = 1; i <= 99; ++i) command.push_back(std::to_string(i));
  command.push_back("");
  std::vector<int> labels = SetBranch(command);
  // Label ＃99 is the one wanted; the block only has ＃0 ... ＃3.
  RangeBranchCommand();
  ExpectOnePage(u8"該当ラベルがありません"_sj, u8"＃選択～＃＃＃＃をチェックしてください"_sj);

  // Inserted before the closing empty line; after it, the value would not belong to the list.
  command.insert(command.end() - 1, "100");
  SetBranch(command);
  RangeBranchCommand();
  ExpectOnePage(u8"＃分岐範囲は１００区間までです"_sj, u8"（区切り数は９９まで）"_sj);
}

TEST_F(BranchesTest, RangeBranchReportsTheEvaluatorsError) {
  DeclareNumber(u8"ＨＰ"_sj, 30);
  SetBranch({u8"＃分岐範囲"_sj, u8"ＨＰ"_sj, "10", u8"無い"_sj, ""});
  RangeBranchCommand();
  ASSERT_EQ(Pages().size(), 1u);
  // Only the start of the evaluator's text is checked; the second text must be the separator that
  // failed.
  EXPECT_EQ(Pages()[0].message.rfind("ERR", 0), 0u);
  EXPECT_EQ(Pages()[0].secondText, u8"無い"_sj);
}

TEST_F(BranchesTest, MaximumBranchPicksTheFirstLargest) {
  DeclareNumber(u8"Ａ"_sj, 5);
  DeclareNumber(u8"Ｂ"_sj, 9);
  DeclareNumber(u8"Ｃ"_sj, 9);
  std::vector<int> labels = SetBranch({u8"＃分岐最大"_sj, u8"Ａ"_sj, u8"Ｂ"_sj, u8"Ｃ"_sj, ""});
  MaximumBranchCommand();
  // The values are 5, 9 and 9. Positions count from 1 and a tie goes to the earlier one, so Ｂ wins
  // with ＃2.
  EXPECT_EQ(g.CurrentLine, labels[2]);
  Set(u8"Ａ"_sj, 10);
  labels = SetBranch({u8"＃分岐最大"_sj, u8"Ａ"_sj, u8"Ｂ"_sj, u8"Ｃ"_sj, ""});
  MaximumBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[1]);
  labels = SetBranch({u8"＃分岐最大"_sj, ""});  // no values: the first position
  MaximumBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[1]);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(BranchesTest, MaximumBranchTakesAtMost100Values) {
  std::vector<std::string> command = {u8"＃分岐最大"_sj};
  // The values run 0, 1, 0 and so on up to 101, one too many. The page shows the line after the
  // last of them, hence the marker 次.
  for (int i = 0; i < 101; ++i) command.push_back(std::to_string(i % 2));
  command.push_back(u8"次"_sj);
  command.push_back("");
  SetBranch(command);
  MaximumBranchCommand();
  ExpectOnePage(u8"＃分岐範囲は１００までです"_sj, u8"次"_sj);
}

TEST_F(BranchesTest, MaximumBranchWithoutItsLabel) {
  // The largest value is the fifth, so ＃5 is wanted, but the block ends at ＃3.
  SetBranch({u8"＃分岐最大"_sj, "0", "0", "0", "0", "5", ""});
  MaximumBranchCommand();
  ExpectOnePage(u8"該当ラベルがありません"_sj, u8"＃分岐最大～＃＃＃＃をチェックしてください"_sj);
}

TEST_F(BranchesTest, StringBranchComparesTheLineVerbatim) {
  DeclareString(u8"答"_sj, u8"はい"_sj);
  std::vector<int> labels = SetBranch({u8"＃分岐文字"_sj, u8"答"_sj, u8"はい"_sj});
  StringBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[1]);
  // The trailing space makes the line differ from the variable's text, so the branch takes ＃0, the
  // label for no match.
  labels = SetBranch({u8"＃分岐文字"_sj, u8"答"_sj, u8"はい "_sj});
  StringBranchCommand();
  EXPECT_EQ(g.CurrentLine, labels[0]);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(BranchesTest, StringBranchRefusals) {
  SetBranch({u8"＃分岐文字"_sj, "", "x"});
  StringBranchCommand();
  ExpectOnePage(u8"＃分岐文字の文字変数が"_sj, u8"指定されていません"_sj);
  SetBranch({u8"＃分岐文字"_sj, u8"無い"_sj, "x"});
  StringBranchCommand();
  ExpectOnePage(u8"該当する文字変数が宣言されていません"_sj, u8"無い"_sj);
}

}  // namespace
}  // namespace tsumugi::test
