// The variable commands: assignment with its checks, ＃ランダム, ＃切り直し, ＃文字変数代入 and the
// embedded values they and the text commands use.
#include <algorithm>
#include <string>
#include <vector>

#include "base/embedding.h"
#include "base/random.h"
#include "base/variable_store.h"
#include "platform/sjis_literal.h"
#include "vars/variable_commands.h"
#include "vars_fixture.h"

namespace tsumugi::test {
namespace {

// Runs script lines through the variable commands and compares the variable store, the reported
// pages and the global state afterwards. SetLines supplies the script, the command reads its
// arguments from the lines after its own, and NumberValue or StringValue reads back what was
// stored. A refusal shows up as a page, so the tables clear the pages before each row. An array is
// a run of ordinary variables named by element: A［3］ in a script is A:3: in the store.
class CommandsTest : public VarsTest {
 protected:
  void SetUp() override {
    VarsTest::SetUp();
    DeclareNumber("HP", 100);
    DeclareNumber("I", 2);
    for (int k = 0; k <= 10; ++k) DeclareNumber(("A:" + std::to_string(k) + ":").c_str(), k);
    // In Shift-JIS ＝ is 81 81, @ is 40 and the full-width space is 81 40, so ＝@ holds 81 40 across
    // two characters. Likewise ａm is 82 81 6D and holds 81 6D, the code of ［. A byte-wise search
    // would find a space or a bracket that is not in the text.
    DeclareNumber("@HP", 7);
    DeclareNumber(u8"ａm"_sj, 0);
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
      {u8"HP＝HP－１０"_sj, nullptr, "HP", 90},
      {u8"HP ＝ HP-10"_sj, nullptr, "HP", 80},
      {u8"HP\t＝7/2"_sj, nullptr, "HP", 3},
      {u8"HP＝-7/2"_sj, nullptr, "HP", -3},
      {u8"HP＝(10/3)*3"_sj, nullptr, "HP", 9},
      {u8"A［I＋1］＝A［I］＊２"_sj, nullptr, "A:3:", 4},
      {u8"A［A［1］］＝5"_sj, nullptr, "A:1:", 5},  // A:1: is 1, so A［1］ is the target
      {u8"HP　＝10"_sj, u8"スペースに関してだけは半角にして下さい"_sj, "HP", 9},
      {"HP=10", u8"「＝」は全角のみです"_sj, "HP", 9},
      {u8"HP MP＝1"_sj, u8"左辺に文字が二つ以上あります"_sj, "HP", 9},
      {u8" HP＝1"_sj, u8"左辺に文字が二つ以上あります"_sj, "HP", 9},
      {u8"HP＝"_sj, u8"ERR:計算結果？"_sj, "HP", 9},
      {u8"HP＝Q+1"_sj, u8"ERR:該当する Q が宣言されていません"_sj, "HP", 9},
      {u8"Q＝1"_sj, u8"該当する変数が宣言されていません"_sj, "HP", 9},
      {u8"A［11］＝1"_sj, u8"該当する変数が宣言されていません"_sj, "A:10:", 10},
      {u8"A［1＝1"_sj, u8"左辺の配列変数が閉じていません"_sj, "A:1:", 5},
      {u8"A［1/0］＝1"_sj, u8"ERR:０で割っています"_sj, "A:1:", 5},
      // The full-width space and "［" are searched by character: the bytes of "＝@" hold those
      // of a full-width space, and those of "ａm" the bytes of "［".
      {u8"HP＝@HP"_sj, nullptr, "HP", 7},
      {u8"ａm＝3"_sj, nullptr, u8"ａm"_sj, 3},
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
  Assign(u8"A［11］＝1"_sj);
  EXPECT_EQ(Pages()[0].secondText, "A:11:");
}

TEST_F(CommandsTest, AssignmentMarksTheShownVariableDisplay) {
  Assign(u8"HP＝1"_sj);
  // With hyo_para at 0 the assignment leaves hen_henkou alone; it is raised once the display is
  // marked as shown.
  EXPECT_EQ(g.hen_henkou, 0);
  g.hyo_para = 1;
  Assign(u8"HP＝2"_sj);
  EXPECT_EQ(g.hen_henkou, 1);
}

TEST_F(CommandsTest, RandomGivesOneToMaximumAndOneBelowOne) {
  // A fixed seed makes the 200 draws the same on each run, so the check that both 1 and 6 turn up
  // cannot fail by chance.
  SeedRandom(12345);
  std::vector<int> seen;
  for (int i = 0; i < 200; ++i) {
    SetLines({u8"＃ランダム"_sj, "HP", "6"});
    RandomCommand();
    EXPECT_EQ(g.CurrentLine, 2);
    seen.push_back(NumberValue("HP"));
  }
  EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 1);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 6);

  SetLines({u8"＃ランダム"_sj, "HP", "1"});
  RandomCommand();
  EXPECT_EQ(NumberValue("HP"), 1);

  SetLines({u8"＃ランダム"_sj, "HP", "I-2"});
  RandomCommand();
  EXPECT_EQ(NumberValue("HP"), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"乱数の最大値は１以上にしてください"_sj});

  struct Case {
    std::vector<std::string> lines;
    const char* second;
  } const failures[] = {
      {{u8"＃ランダム"_sj, "", "6"}, u8"「変数」が指定されていません"_sj},
      {{u8"＃ランダム"_sj, "HP", ""}, u8"「最大数」が指定されていません"_sj},
      {{u8"＃ランダム"_sj, "ZZ", "6"}, "ZZ"},
      {{u8"＃ランダム"_sj, "HP", "6+"}, "6+"},
  };
  for (const Case& c : failures) {
    ClearPages();
    // 77 lies outside 1 to 6, so a draw stored in spite of the failure would be seen.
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
  // The state carries over from the first call. 2745024 * 214013 + 2531011 is 3357800067 in its
  // low 32 bits; shifted right by 16 that is 51235, and masking with 32767 leaves 18467.
  EXPECT_EQ(NextRandom(), 18467);
  EXPECT_EQ(NextRandom(), 6334);
}

TEST_F(CommandsTest, ShuffleDealsEachNumberOnceAndKeepsTheRest) {
  // Elements 0 to 52 are declared in a row and "after" follows directly, so a write one slot too
  // low or too high changes the -1 in element 0 or the 99.
  for (int k = 0; k <= 52; ++k)
    DeclareNumber((u8"カード:"_sj + std::to_string(k) + ":").c_str(), -1);
  DeclareNumber("after", 99);
  SetLines({u8"＃切り直し"_sj, u8"カード［52］"_sj});
  ShuffleCommand();
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.CurrentLine, 1);
  std::vector<int> dealt;
  for (int k = 1; k <= 52; ++k)
    dealt.push_back(NumberValue((u8"カード:"_sj + std::to_string(k) + ":").c_str()));
  // Sorting makes the check independent of the deal: the values must be exactly 1 to 52, with no
  // repeat or gap.
  std::sort(dealt.begin(), dealt.end());
  for (int k = 1; k <= 52; ++k) EXPECT_EQ(dealt[static_cast<size_t>(k - 1)], k);
  EXPECT_EQ(NumberValue(u8"カード:0:"_sj), -1);
  EXPECT_EQ(NumberValue("after"), 99);

  // Dealing the first five only leaves the elements above them alone.
  const int sixth = NumberValue(u8"カード:6:"_sj);
  SetLines({u8"＃切り直し"_sj, u8"カード［5］"_sj});
  ShuffleCommand();
  EXPECT_EQ(NumberValue(u8"カード:6:"_sj), sixth);

  SetLines({u8"＃切り直し"_sj, u8"カード［1］"_sj});
  ShuffleCommand();
  EXPECT_EQ(NumberValue(u8"カード:1:"_sj), 1);
}

TEST_F(CommandsTest, ShuffleRefusesCallsThatWouldLeaveTheArray) {
  // "x:5:" is a scalar with colons: five slots ending at it do not exist before it.
  ClearVariables();
  // It is the first variable after the clear. Elements 1 to 5 would need four slots in front of
  // it, and there are none.
  DeclareNumber("x:5:", 3);
  DeclareNumber("HP", 1);
  // x［0］ is reported as a broken array although x:0: is not declared either, so the index is
  // judged before the name is looked up. y［3］ has a usable index and fails at the lookup.
  struct Case {
    const char* line;
    const char* message;
  } const cases[] = {
      {"", u8"＃切り直しで使用する"_sj},
      {u8"x［5］"_sj, u8"変数の配列が異常です"_sj},
      {u8"x［0］"_sj, u8"変数の配列が異常です"_sj},
      {"HP", u8"変数の配列が異常です"_sj},
      {u8"y［3］"_sj, u8"該当する変数が宣言されていません"_sj},
  };
  for (const Case& c : cases) {
    ClearPages();
    SetLines({u8"＃切り直し"_sj, c.line});
    ShuffleCommand();
    ASSERT_FALSE(Pages().empty()) << c.line;
    EXPECT_EQ(Pages()[0].message, c.message) << c.line;
    EXPECT_EQ(NumberValue("x:5:"), 3);
    EXPECT_EQ(NumberValue("HP"), 1);
  }
}

TEST_F(CommandsTest, StringAssignmentExpandsOnceKeepsOldValueOnFailureAndCuts) {
  DeclareNumber(u8"ＧＯＬＤ"_sj, 250);
  DeclareString("S", "old");
  DeclareString("T", "name");
  SetLines({u8"＃文字変数代入"_sj, "S", u8"所持金は＃（ＧＯＬＤ）＃円、”（T）”"_sj});
  StringAssignCommand();
  EXPECT_STREQ(StringValue(FindStringVariable("S")), u8"所持金は250円、name"_sj);
  EXPECT_EQ(g.hen_henkou, 1);
  EXPECT_EQ(g.CurrentLine, 2);
  // The text was expanded when it was stored, so changing the number later must not change S.
  SetNumericValue(FindNumericVariable(u8"ＧＯＬＤ"_sj), 1);
  EXPECT_STREQ(StringValue(FindStringVariable("S")), u8"所持金は250円、name"_sj);

  SetLines({u8"＃文字変数代入"_sj, "S", u8"＃（Q）＃"_sj});
  StringAssignCommand();
  EXPECT_STREQ(StringValue(FindStringVariable("S")), u8"所持金は250円、name"_sj);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"ERR:該当する Q が宣言されていません"_sj});

  // 60 two-byte characters are 120 bytes: the value keeps 52 whole characters.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += u8"あいう"_sj;
  DeclareString("W", wide.c_str());
  SetLines({u8"＃文字変数代入"_sj, "S", u8"x”（W）”"_sj});
  StringAssignCommand();
  // 103 is one byte for x plus 51 two-byte characters. One more character would end at byte 105.
  EXPECT_EQ(std::string(StringValue(FindStringVariable("S"))).size(), 103u);

  struct Case {
    std::vector<std::string> lines;
    const char* message;
  } const failures[] = {
      {{u8"＃文字変数代入"_sj, "", "t"}, u8"＃文字変数代入の文字変数が"_sj},
      {{u8"＃文字変数代入"_sj, "NO", "t"}, u8"該当する変数（文字）が宣言されていません"_sj},
      {{u8"＃文字変数代入"_sj, "S", ""}, u8"「＃文字変数代入」の"_sj},
  };
  for (const Case& c : failures) {
    ClearPages();
    SetLines(c.lines);
    StringAssignCommand();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
}

TEST_F(CommandsTest, EmbeddedValuesInBothStylesAndTheirErrors) {
  DeclareNumber(u8"ＧＯＬＤ"_sj, 250);
  DeclareString(u8"名"_sj, u8"太郎"_sj);
  DeclareString("Self", u8"a”（Self）”"_sj);
  DeclareString("Loop", u8"”（Loop）”"_sj);
  // Numbers are expanded before strings. Num brings in both kinds of marker: its ＃（1+1）＃ arrives
  // too late and stays as text, while its ”（名）” is expanded in a further round to 太郎.
  DeclareString("Num", u8"＃（1+1）＃”（名）”"_sj);
  struct Case {
    const char* text;
    NumberStyle style;
    const char* expanded;  // nullptr: fails
    const char* message;
  } const cases[] = {
      {u8"金＃（ＧＯＬＤ*2）＃円"_sj, NumberStyle::kPlain, u8"金500円"_sj, nullptr},
      {u8"金＃（ＧＯＬＤ）＃円"_sj, NumberStyle::kRightAligned, u8"金     250円"_sj, nullptr},
      {u8"”（名）”さん"_sj, NumberStyle::kPlain, u8"太郎さん"_sj, nullptr},
      {u8"”（Num）”"_sj, NumberStyle::kPlain, u8"＃（1+1）＃太郎"_sj, nullptr},
      {u8"＃（1"_sj, NumberStyle::kPlain, nullptr, u8"変数の閉じカッコがありません"_sj},
      {u8"）＃＃（1"_sj, NumberStyle::kPlain, nullptr, u8"閉じカッコの位置が変です"_sj},
      {u8"＃（1/0）＃"_sj, NumberStyle::kPlain, nullptr, u8"ERR:０で割っています"_sj},
      {u8"”（名"_sj, NumberStyle::kPlain, nullptr, u8"文字変数の閉じカッコがありません"_sj},
      {u8"”（無）”"_sj, NumberStyle::kPlain, nullptr, u8"該当する文字変数が宣言されていません"_sj},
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
  EXPECT_TRUE(ExpandEmbeddedValues(u8"”（Self）”"_sj, NumberStyle::kPlain, out));
  EXPECT_LE(out.size(), kExpandedTextMax);
  // Self adds one byte a round to a text of 12 bytes, so passing 200 takes nearly 190 rounds. The
  // bound on rounds that stops Loop must therefore be higher than that.
  EXPECT_GT(out.size(), 200u);
  EXPECT_TRUE(ExpandEmbeddedValues(u8"”（Loop）”"_sj, NumberStyle::kPlain, out));
  EXPECT_EQ(out, u8"”（Loop）”"_sj);
}

}  // namespace
}  // namespace tsumugi::test
