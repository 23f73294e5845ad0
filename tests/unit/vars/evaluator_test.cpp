// The expression stages: results to the character, the integer taken from them, error texts,
// and texts that would outgrow the working buffers.
#include "base/evaluator.h"

#include <string>

#include "base/substitution.h"
#include "platform/sjis_literal.h"
#include "vars_fixture.h"

namespace tsumugi::test {
namespace {

// Checks the path from an expression to its result. SubstituteVariables replaces names and array
// elements by bracketed values, EvaluateExpression works out the brackets and then the rest, and
// both hand on text: a number with six decimals or a message starting with ERR. Bracket results go
// back into the text, so digits past the sixth decimal are lost there, which decides several
// expected values. EvaluateInteger cuts the result to a whole number.
struct Case {
  const char* expression;
  const char* result;  // the text of EvaluateExpression after substitution
  int integer;         // what EvaluateInteger gives when the result is a number
};

// Substitution errors are returned at once, since their text would otherwise be evaluated as an
// expression.
std::string Evaluate(const char* expression) {
  ExprText substituted;
  SubstituteVariables(expression, substituted);
  if (substituted.IsError()) return substituted.Get();
  ExprText result;
  EvaluateExpression(substituted.Get(), result);
  return result.Get();
}

class EvaluatorTest : public VarsTest {};

// 10/3*3 has no text in between and gives 10, but (10/3)*3 continues from 3.333333 and gives
// 9.999999, hence the integer 9. (2/3)*3 errs the other way: 0.666667*3 is 2.000001. The operators
// * / and % share one rank and run left to right, so 2*3%4 is 6%4. 5000*5000/5 passes 25 million
// on the way; the limit of ten million, itself allowed, applies to the finished result.
TEST_F(EvaluatorTest, ArithmeticComesOutToTheCharacter) {
  const Case cases[] = {
      {"1+2*3", "7.000000", 7},
      {"(1+2)*3", "9.000000", 9},
      {u8"１＋２＊３"_sj, "7.000000", 7},
      {"7/2", "3.500000", 3},
      {"-7/2", "-3.500000", -3},
      {"10/3*3", "10.000000", 10},
      {"(10/3)*3", "9.999999", 9},
      {"1/3*3", "1.000000", 1},
      {"(1/3)*3", "0.999999", 0},
      {"(2/3)*3", "2.000001", 2},
      {"7%3", "1.000000", 1},
      {"-7%3", "-1.000000", -1},
      {"7%-3", "1.000000", 1},
      {"2--3", "5.000000", 5},
      {"--5", "5.000000", 5},
      {"2*-3", "-6.000000", -6},
      {"3*--2", "6.000000", 6},
      {"2-(0-3)", "5.000000", 5},
      {"1-2-3", "-4.000000", -4},
      {"8/2/2", "2.000000", 2},
      {"2*3%4", "2.000000", 2},
      {"5000*2000", "10000000.000000", 10000000},
      {"-5000*2000", "-10000000.000000", -10000000},
      {"5000*5000/5", "5000000.000000", 5000000},
      {"10/(5-5)", u8"ERR:０で割っています"_sj, 0},
      {"+", "0.000000", 0},
      {"+5+3", "8.000000", 8},
      {u8"（１＋２）　＊３"_sj, "9.000000", 9},
      {"\t4\t*\t2", "8.000000", 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Evaluate(c.expression), c.result) << c.expression;
    if (std::string(c.result).find("ERR") == std::string::npos) {
      // A start value that no row expects shows that the call really stores its result, zero
      // included.
      int value = 12345;
      ExprText error;
      EXPECT_TRUE(EvaluateInteger(c.expression, value, error)) << c.expression;
      EXPECT_EQ(value, c.integer) << c.expression;
    }
  }
}

// A bracket's result is checked on its own, so (5000*5000)/5 fails where 5000*5000/5 does not, and
// the inner message is wrapped with the text around it. In 1.5 the 1 is passed over as a number
// and .5 is looked up as a name. 99999999999%7 works on INT_MIN: 2147483648 is 7*306783378 + 2, so
// the remainder is -2.
TEST_F(EvaluatorTest, FailuresGiveTheirErrorTexts) {
  const Case cases[] = {
      {"5000*2001", u8"ERR:絶対値が１千万を超しました"_sj, 0},
      {"(5000*5000)/5", u8"ERR:計算中に発生 ->  ERR:絶対値が１千万を超しました/5"_sj, 0},
      {"2*(1/(0))", u8"ERR:計算中に発生 -> 2* ERR:０で割っています"_sj, 0},
      {"3 4", u8"ERR:数字が二つ並んでいます"_sj, 0},
      {"2(3)", u8"ERR:数字が二つ並んでいます"_sj, 0},
      {"*5", u8"ERR:先頭に＊か／、％が入力されています"_sj, 0},
      {"5+", u8"ERR:足し算の前後が数ではありません"_sj, 0},
      {"5++3", u8"ERR:足し算の前後が数ではありません"_sj, 0},
      {"3-", u8"ERR:引き算の後が数ではありません"_sj, 0},
      {"5*", u8"ERR:掛け算の前後が数ではありません"_sj, 0},
      {"5/", u8"ERR:割り算の前後が数ではありません"_sj, 0},
      {"5%", u8"ERR:剰余の前後が数ではありません"_sj, 0},
      {"5%0", u8"ERR:０では剰余できません"_sj, 0},
      {"", u8"ERR:計算結果？"_sj, 0},
      {"   ", u8"ERR:計算結果？"_sj, 0},
      {")(", u8"ERR:閉じカッコの前にカッコがありません"_sj, 0},
      {"(1", u8"ERR:カッコの数があっていません"_sj, 0},
      {"1)", u8"ERR:カッコの数があっていません"_sj, 0},
      {"1.5", u8"ERR:該当する .5 が宣言されていません"_sj, 0},
      {"99999999999*0", "0.000000", 0},
      {"99999999999%7", "-2.000000", -2},  // out of int range truncates to INT_MIN
  };
  for (const Case& c : cases) EXPECT_EQ(Evaluate(c.expression), c.result) << c.expression;
  EXPECT_TRUE(Pages().empty());  // the stages never report by themselves
}

// Decimal points reach the flat stage only in spliced results; a scenario's "1.5" is a name.
TEST_F(EvaluatorTest, FlatEvaluationReadsPointsAndRefusesOtherBytes) {
  // The remainder works on whole numbers: 7.9%2.5 is 7%2, and 0.5 counts as 0. A divisor of
  // 0.00001 is refused as zero, while 0.0001 still divides. Digits after a second point are
  // dropped, so 1.2.3+1 is 1.2+1.
  const Case cases[] = {
      {"1/0.00001", u8"ERR:０で割っています"_sj, 0},
      {"1/0.0001", "10000.000000", 0},
      {"1.2.3+1", "2.200000", 0},
      {"5%0.5", u8"ERR:０では剰余できません"_sj, 0},
      {"7.9%2.5", "1.000000", 0},
      {" 3.333333*3", "9.999999", 0},
      {"1+a", u8"ERR:入力時の文字ミス"_sj, 0},
  };
  for (const Case& c : cases) {
    ExprText result;
    EvaluateFlat(c.expression, result);
    EXPECT_STREQ(result.Get(), c.result) << c.expression;
  }
}

TEST_F(EvaluatorTest, VariablesAndArrayElementsAreSubstituted) {
  DeclareNumber("HP", 30);
  DeclareNumber(u8"ＤＭＧ"_sj, 4);
  DeclareNumber("X", -5);
  DeclareNumber("I", 2);
  // Of the A elements just A:3: is not zero, so a result of 14 proves that the index came out as
  // 3.
  for (int k = 0; k <= 5; ++k)
    DeclareNumber(("A:" + std::to_string(k) + ":").c_str(), k == 3 ? 7 : 0);
  DeclareNumber("B:1:", 3);

  ExprText substituted;
  SubstituteVariables(u8"HP－ＤＭＧ＊２"_sj, substituted);
  // The brackets keep a negative value whole: with X at -5, 10-X becomes 10-(-5).
  EXPECT_STREQ(substituted.Get(), "(30)-(4)*2");

  const Case cases[] = {
      {u8"HP－ＤＭＧ＊２"_sj, "22.000000", 22},
      {"10-X", "15.000000", 15},
      {"X*X", "25.000000", 25},
      {u8"A［I＋1］＊２"_sj, "14.000000", 14},
      {u8"A［B［1］］*2"_sj, "14.000000", 14},
      {"HP+Z", u8"ERR:該当する Z が宣言されていません"_sj, 0},
      {u8"A［9］"_sj, u8"ERR:該当する A:9: が宣言されていません"_sj, 0},
      {u8"A1］"_sj, u8"ERR:カッコ［　の数が足りません"_sj, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Evaluate(c.expression), c.result) << c.expression;
  }
  EXPECT_TRUE(Pages().empty());
}

TEST_F(EvaluatorTest, FailedArrayIndexIsReportedOnceWithTheWorkText) {
  int value = 0;
  // Q is unknown, so the index fails while the element name is being built. That already reports a
  // page, and no second one may follow for the same expression.
  EXPECT_FALSE(EvaluateIntegerOrReport(u8"A［Q］+1"_sj, "line", value));
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"配列変数の中身が間違っています"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"A［Q］+1"_sj);
}

TEST_F(EvaluatorTest, ResolveElementNameKeepsTheNameAndGivesTheLastIndex) {
  DeclareNumber("N", 52);
  ExprText name;
  // No カード variable is declared in this test: the name is built without needing one.
  EXPECT_EQ(ResolveElementName(u8"カード［N］"_sj, name), 52);
  EXPECT_STREQ(name.Get(), u8"カード:52:"_sj);
  EXPECT_EQ(ResolveElementName(u8"カード"_sj, name), -1);
  EXPECT_EQ(ResolveElementName(u8"カード］"_sj, name), -1);
  EXPECT_STREQ(name.Get(), u8"ERR:カッコ［　の数が足りません"_sj);
}

TEST_F(EvaluatorTest, OverlongTextsAreRefusedWithoutHarm) {
  // Values spliced back grow the text: 90 one-digit names become 90 "(1234567)".
  DeclareNumber("v", 1234567);
  std::string names;
  // The 179 characters grow to 90 * 9 + 89 = 899 once the values are put in.
  for (int i = 0; i < 90; ++i) names += i == 0 ? "v" : "+v";
  EXPECT_EQ(Evaluate(names.c_str()), u8"ERR:計算式が長すぎます"_sj);

  // Each bracket becomes a space and a ten-character value.
  std::string brackets;
  for (int i = 0; i < 40; ++i) brackets += i == 0 ? "(1)" : "+(1)";
  EXPECT_EQ(Evaluate(brackets.c_str()), u8"ERR:計算式が長すぎます"_sj);

  // More than 200 tokens.
  std::string tokens = "1";
  // The first 1 and 101 pairs of sign and digit make 203 tokens.
  for (int i = 0; i < 101; ++i) tokens += "+1";
  EXPECT_EQ(Evaluate(tokens.c_str()), u8"ERR:計算式が長すぎます"_sj);

  // Deep nesting and very long input of every kind stay inside the buffers.
  const std::string deep = std::string(2000, '(') + "1" + std::string(2000, ')');
  EXPECT_NE(Evaluate(deep.c_str()).find("ERR"), std::string::npos);
  const std::string wide(5000, 'x');
  EXPECT_NE(Evaluate(wide.c_str()).find(u8"ERR:該当する"_sj), std::string::npos);
  const std::string elements = std::string(300, 'A') + u8"［1］"_sj;
  EXPECT_EQ(Evaluate(elements.c_str()), u8"ERR:計算式が長すぎます"_sj);
  // The 250 digits form a single number, so it is refused for its size, not for the length of the
  // text.
  const std::string digits(250, '9');
  EXPECT_EQ(Evaluate(digits.c_str()), u8"ERR:絶対値が１千万を超しました"_sj);
}

}  // namespace
}  // namespace tsumugi::test
