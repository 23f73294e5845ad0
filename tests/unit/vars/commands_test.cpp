// The variable commands: assignment with its checks, ＃ランダム, ＃切り直し, ＃文字変数代入 and the
// embedded values they and the text commands use.
#include <algorithm>
#include <string>
#include <vector>

#include "vars/embedding.h"
#include "vars/random.h"
#include "vars/variable_commands.h"
#include "vars/variable_store.h"
#include "vars_fixture.h"

namespace tsumugi::test {
namespace {

class CommandsTest : public VarsTest {
 protected:
  void SetUp() override {
    VarsTest::SetUp();
    DeclareNumber("HP", 100);
    DeclareNumber("I", 2);
    for (int k = 0; k <= 10; ++k) DeclareNumber(("A:" + std::to_string(k) + ":").c_str(), k);
    DeclareNumber("@HP", 7);
    DeclareNumber("ａm", 0);
  }
  void Assign(const std::string& line) {
    SetLines({line});
    AssignmentCommand();
  }
};

TEST_F(CommandsTest, AssignmentStoresTheTruncatedResultOrReports) {
  struct Case {
    const char* line;
    const char* message;  // nullptr: no page
    const char* target;
    int value;  // the target's value afterwards
  } const cases[] = {
      {"HP＝HP－１０", nullptr, "HP", 90},
      {"HP ＝ HP-10", nullptr, "HP", 80},
      {"HP\t＝7/2", nullptr, "HP", 3},
      {"HP＝-7/2", nullptr, "HP", -3},
      {"HP＝(10/3)*3", nullptr, "HP", 9},
      {"A［I＋1］＝A［I］＊２", nullptr, "A:3:", 4},
      {"A［A［1］］＝5", nullptr, "A:1:", 5},  // A:1: is 1, so A［1］ is the target
      {"HP　＝10", "スペースに関してだけは半角にして下さい", "HP", 9},
      {"HP=10", "「＝」は全角のみです", "HP", 9},
      {"HP MP＝1", "左辺に文字が二つ以上あります", "HP", 9},
      {" HP＝1", "左辺に文字が二つ以上あります", "HP", 9},
      {"HP＝", "ERR:計算結果？", "HP", 9},
      {"HP＝Q+1", "ERR:該当する Q が宣言されていません", "HP", 9},
      {"Q＝1", "該当する変数が宣言されていません", "HP", 9},
      {"A［11］＝1", "該当する変数が宣言されていません", "A:10:", 10},
      {"A［1＝1", "左辺の配列変数が閉じていません", "A:1:", 5},
      {"A［1/0］＝1", "ERR:０で割っています", "A:1:", 5},
      // The full-width space and "［" are searched by character: the bytes of "＝@" hold those
      // of a full-width space, and those of "ａm" the bytes of "［".
      {"HP＝@HP", nullptr, "HP", 7},
      {"ａm＝3", nullptr, "ａm", 3},
  };
  for (const Case& c : cases) {
    ClearPages();
    Assign(c.line);
    if (c.message == nullptr) {
      EXPECT_TRUE(Pages().empty()) << c.line;
    } else {
      ASSERT_EQ(Pages().size(), 1u) << c.line;
      EXPECT_EQ(Pages()[0].message, c.message) << c.line;
    }
    EXPECT_EQ(NumberValue(c.target), c.value) << c.line;
  }
  ClearPages();
  Assign("A［11］＝1");
  EXPECT_EQ(Pages()[0].secondText, "A:11:");
}

TEST_F(CommandsTest, AssignmentMarksTheShownVariableDisplay) {
  Assign("HP＝1");
  EXPECT_EQ(g.hen_henkou, 0);
  g.hyo_para = 1;
  Assign("HP＝2");
  EXPECT_EQ(g.hen_henkou, 1);
}

TEST_F(CommandsTest, RandomGivesOneToMaximumAndOneBelowOne) {
  SeedRandom(12345);
  std::vector<int> seen;
  for (int i = 0; i < 200; ++i) {
    SetLines({"＃ランダム", "HP", "6"});
    RandomCommand();
    EXPECT_EQ(g.CurrentLine, 2);
    seen.push_back(NumberValue("HP"));
  }
  EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 1);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 6);

  SetLines({"＃ランダム", "HP", "1"});
  RandomCommand();
  EXPECT_EQ(NumberValue("HP"), 1);

  SetLines({"＃ランダム", "HP", "I-2"});
  RandomCommand();
  EXPECT_EQ(NumberValue("HP"), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"乱数の最大値は１以上にしてください"});

  struct Case {
    std::vector<std::string> lines;
    const char* second;
  } const failures[] = {
      {{"＃ランダム", "", "6"}, "「変数」が指定されていません"},
      {{"＃ランダム", "HP", ""}, "「最大数」が指定されていません"},
      {{"＃ランダム", "ZZ", "6"}, "ZZ"},
      {{"＃ランダム", "HP", "6+"}, "6+"},
  };
  for (const Case& c : failures) {
    ClearPages();
    SetNumericValue(FindNumericVariable("HP"), 77);
    SetLines(c.lines);
    RandomCommand();
    ASSERT_EQ(Pages().size(), 1u) << c.second;
    EXPECT_EQ(Pages()[0].secondText, c.second);
    EXPECT_EQ(NumberValue("HP"), 77);
  }
}

TEST_F(CommandsTest, TheGeneratorFollowsItsRecurrence) {
  SeedRandom(1);
  // state = 1 * 214013 + 2531011 = 2745024; (2745024 >> 16) & 32767 = 41
  EXPECT_EQ(NextRandom(), 41);
  EXPECT_EQ(NextRandom(), 18467);
  EXPECT_EQ(NextRandom(), 6334);
}

TEST_F(CommandsTest, ShuffleDealsEachNumberOnceAndKeepsTheRest) {
  for (int k = 0; k <= 52; ++k) DeclareNumber(("カード:" + std::to_string(k) + ":").c_str(), -1);
  DeclareNumber("after", 99);
  SetLines({"＃切り直し", "カード［52］"});
  ShuffleCommand();
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.CurrentLine, 1);
  std::vector<int> dealt;
  for (int k = 1; k <= 52; ++k)
    dealt.push_back(NumberValue(("カード:" + std::to_string(k) + ":").c_str()));
  std::sort(dealt.begin(), dealt.end());
  for (int k = 1; k <= 52; ++k) EXPECT_EQ(dealt[static_cast<size_t>(k - 1)], k);
  EXPECT_EQ(NumberValue("カード:0:"), -1);
  EXPECT_EQ(NumberValue("after"), 99);

  // Dealing the first five only leaves the elements above them alone.
  const int sixth = NumberValue("カード:6:");
  SetLines({"＃切り直し", "カード［5］"});
  ShuffleCommand();
  EXPECT_EQ(NumberValue("カード:6:"), sixth);

  SetLines({"＃切り直し", "カード［1］"});
  ShuffleCommand();
  EXPECT_EQ(NumberValue("カード:1:"), 1);
}

TEST_F(CommandsTest, ShuffleRefusesCallsThatWouldLeaveTheArray) {
  // "x:5:" is a scalar with colons: five slots ending at it do not exist before it.
  ClearVariables();
  DeclareNumber("x:5:", 3);
  DeclareNumber("HP", 1);
  struct Case {
    const char* line;
    const char* message;
  } const cases[] = {
      {"", "＃切り直しで使用する"},
      {"x［5］", "変数の配列が異常です"},
      {"x［0］", "変数の配列が異常です"},
      {"HP", "変数の配列が異常です"},
      {"y［3］", "該当する変数が宣言されていません"},
  };
  for (const Case& c : cases) {
    ClearPages();
    SetLines({"＃切り直し", c.line});
    ShuffleCommand();
    ASSERT_FALSE(Pages().empty()) << c.line;
    EXPECT_EQ(Pages()[0].message, c.message) << c.line;
    EXPECT_EQ(NumberValue("x:5:"), 3);
    EXPECT_EQ(NumberValue("HP"), 1);
  }
}

TEST_F(CommandsTest, StringAssignmentExpandsOnceKeepsOldValueOnFailureAndCuts) {
  DeclareNumber("ＧＯＬＤ", 250);
  DeclareString("S", "old");
  DeclareString("T", "name");
  SetLines({"＃文字変数代入", "S", "所持金は＃（ＧＯＬＤ）＃円、”（T）”"});
  StringAssignCommand();
  EXPECT_STREQ(StringValue(FindStringVariable("S")), "所持金は250円、name");
  EXPECT_EQ(g.hen_henkou, 1);
  EXPECT_EQ(g.CurrentLine, 2);
  SetNumericValue(FindNumericVariable("ＧＯＬＤ"), 1);
  EXPECT_STREQ(StringValue(FindStringVariable("S")), "所持金は250円、name");

  SetLines({"＃文字変数代入", "S", "＃（Q）＃"});
  StringAssignCommand();
  EXPECT_STREQ(StringValue(FindStringVariable("S")), "所持金は250円、name");
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERR:該当する Q が宣言されていません"});

  // 60 two-byte characters are 120 bytes: the value keeps 52 whole characters.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "あいう";
  DeclareString("W", wide.c_str());
  SetLines({"＃文字変数代入", "S", "x”（W）”"});
  StringAssignCommand();
  EXPECT_EQ(std::string(StringValue(FindStringVariable("S"))).size(), 103u);

  struct Case {
    std::vector<std::string> lines;
    const char* message;
  } const failures[] = {
      {{"＃文字変数代入", "", "t"}, "＃文字変数代入の文字変数が"},
      {{"＃文字変数代入", "NO", "t"}, "該当する変数（文字）が宣言されていません"},
      {{"＃文字変数代入", "S", ""}, "「＃文字変数代入」の"},
  };
  for (const Case& c : failures) {
    ClearPages();
    SetLines(c.lines);
    StringAssignCommand();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
}

TEST_F(CommandsTest, EmbeddedValuesInBothStylesAndTheirErrors) {
  DeclareNumber("ＧＯＬＤ", 250);
  DeclareString("名", "太郎");
  DeclareString("Self", "a”（Self）”");
  DeclareString("Loop", "”（Loop）”");
  DeclareString("Num", "＃（1+1）＃”（名）”");
  struct Case {
    const char* text;
    NumberStyle style;
    const char* expanded;  // nullptr: fails
    const char* message;
  } const cases[] = {
      {"金＃（ＧＯＬＤ*2）＃円", NumberStyle::kPlain, "金500円", nullptr},
      {"金＃（ＧＯＬＤ）＃円", NumberStyle::kRightAligned, "金     250円", nullptr},
      {"”（名）”さん", NumberStyle::kPlain, "太郎さん", nullptr},
      {"”（Num）”", NumberStyle::kPlain, "＃（1+1）＃太郎", nullptr},
      {"＃（1", NumberStyle::kPlain, nullptr, "変数の閉じカッコがありません"},
      {"）＃＃（1", NumberStyle::kPlain, nullptr, "閉じカッコの位置が変です"},
      {"＃（1/0）＃", NumberStyle::kPlain, nullptr, "ERR:０で割っています"},
      {"”（名", NumberStyle::kPlain, nullptr, "文字変数の閉じカッコがありません"},
      {"”（無）”", NumberStyle::kPlain, nullptr, "該当する文字変数が宣言されていません"},
  };
  for (const Case& c : cases) {
    ClearPages();
    std::string out = "stale";
    const bool ok = ExpandEmbeddedValues(c.text, c.style, out);
    EXPECT_EQ(ok, c.expanded != nullptr) << c.text;
    if (c.expanded != nullptr) {
      EXPECT_EQ(out, c.expanded);
      EXPECT_TRUE(Pages().empty());
    } else {
      EXPECT_TRUE(out.empty());
      EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.text;
    }
  }
  // A string that embeds itself stops when the text is full; one that only repeats itself
  // stops after a bounded number of rounds.
  std::string out;
  EXPECT_TRUE(ExpandEmbeddedValues("”（Self）”", NumberStyle::kPlain, out));
  EXPECT_LE(out.size(), kExpandedTextMax);
  EXPECT_GT(out.size(), 200u);
  EXPECT_TRUE(ExpandEmbeddedValues("”（Loop）”", NumberStyle::kPlain, out));
  EXPECT_EQ(out, "”（Loop）”");
}

}  // namespace
}  // namespace tsumugi::test
