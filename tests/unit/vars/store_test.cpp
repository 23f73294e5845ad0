// The variable store: the name hash, lookups through colliding buckets, clearing, rebuilding
// the index after direct writes, the save-file name check and number text.
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/variable_store.h"
#include "platform/sjis_literal.h"
#include "support/numbered_name.h"
#include "vars_fixture.h"

namespace tsumugi::test {
namespace {

class StoreTest : public VarsTest {};

TEST_F(StoreTest, NameHashTakesBytesAsSignedValues) {
  EXPECT_EQ(NameHash("A"), 65);
  EXPECT_EQ(NameHash("AB"), (65 * 83 + 66) % 5000);
  EXPECT_EQ(NameHash(u8"あ"_sj), 1742);  // 0x82 0xA0 count as -126 and -96
  EXPECT_EQ(NameHash(""), 0);
}

TEST_F(StoreTest, LookupFollowsBucketChainsAndComparesWholeNames) {
  // Names of one bucket: h("A") + 5000 steps apart is hard to make by hand, so find a few.
  std::vector<std::string> sameBucket;
  for (int i = 0; sameBucket.size() < 3 && i < 200000; ++i) {
    const std::string name = NumberedName("v", i);
    if (NameHash(name) == NameHash("v0")) sameBucket.push_back(name);
  }
  ASSERT_EQ(sameBucket.size(), 3u);
  for (const std::string& name : sameBucket) ASSERT_TRUE(AppendNumericVariable(name));
  ASSERT_TRUE(AppendNumericVariable("HP"));
  ASSERT_TRUE(AppendNumericVariable("HP "));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FindNumericVariable(sameBucket[i]), i);
  EXPECT_EQ(FindNumericVariable("HP"), 3);
  EXPECT_EQ(FindNumericVariable("HP "), 4);  // a trailing space makes another variable
  EXPECT_EQ(FindNumericVariable("H"), -1);
  EXPECT_EQ(FindNumericVariable("HP  "), -1);
  EXPECT_EQ(FindNumericVariable(std::string(80, 'x')), -1);
}

TEST_F(StoreTest, StringLookupIsExactAndNeverFindsTheEmptyName) {
  ASSERT_TRUE(AppendStringVariable(u8"名前"_sj));
  ASSERT_TRUE(AppendStringVariable(u8"名前2"_sj));
  EXPECT_EQ(FindStringVariable(u8"名前"_sj), 0);
  EXPECT_EQ(FindStringVariable(u8"名前2"_sj), 1);
  EXPECT_EQ(FindStringVariable(u8"名"_sj), -1);
  EXPECT_EQ(FindStringVariable(""), -1);
  SetStringValue(0, std::string(300, 'a'));
  EXPECT_EQ(std::string(StringValue(0)).size(), 104u);
}

TEST_F(StoreTest, ClearEmptiesTablesAndIndexAndRebuildRestoresLookups) {
  DeclareNumber("HP", 7);
  DeclareString("S", "text");
  ClearVariables();
  EXPECT_EQ(NumericCount(), 0);
  EXPECT_EQ(StringCount(), 0);
  EXPECT_EQ(FindNumericVariable("HP"), -1);
  EXPECT_EQ(FindStringVariable("S"), -1);
  EXPECT_EQ(NumericValue(0), 0);
  // Freshly declared variables start at 0 and empty.
  DeclareNumber("MP", 0);
  EXPECT_EQ(NumberValue("MP"), 0);

  // A save load writes slots directly and rebuilds the index from them.
  ClearVariables();
  SetNumericSlot(0, "a", 1);
  SetNumericSlot(1, "b", 2);
  SetNumericCount(2);
  EXPECT_EQ(FindNumericVariable("b"), -1);
  RebuildNameIndex();
  EXPECT_EQ(FindNumericVariable("a"), 0);
  EXPECT_EQ(NumberValue("b"), 2);
}

TEST_F(StoreTest, NamesMatchNeedsTheCountAndEveryNameAsAWholeLine) {
  DeclareNumber("HP", 0);
  DeclareNumber("MP", 0);
  const std::vector<std::string_view> lines = {"header", "2", "MP", "5", "HP", "3"};
  EXPECT_TRUE(VariableNamesMatch(2, lines));
  EXPECT_FALSE(VariableNamesMatch(3, lines));
  EXPECT_FALSE(VariableNamesMatch(2, {"header", "2", "HP", "5", "MPX", "3"}));
  // Any line may carry a name, even one that stands where a value belongs.
  EXPECT_TRUE(VariableNamesMatch(2, {"x", "HP", "y", "MP"}));
}

TEST_F(StoreTest, NumberTextAcceptsOnlyDigitsOperatorsAndBlanks) {
  struct Case {
    const char* text;
    bool number;
  } const cases[] = {
      {"123", true},  {u8"１２３"_sj, true}, {"(1)", true},
      {"", true},     {"1 +\t2", true},      {u8"（１）　％"_sj, true},
      {"1.5", false}, {"1a", false},         {u8"Ａ１"_sj, false},
      {"x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
}

TEST_F(StoreTest, LeadingIntegerReadsLikeAtoiAndSaturates) {
  EXPECT_EQ(LeadingInteger("3.500000"), 3);
  EXPECT_EQ(LeadingInteger("-3.500000"), -3);
  EXPECT_EQ(LeadingInteger("  42abc"), 42);
  EXPECT_EQ(LeadingInteger("abc"), 0);
  EXPECT_EQ(LeadingInteger("99999999999"), 2147483647);
  EXPECT_EQ(LeadingInteger("-99999999999"), -2147483647 - 1);
}

}  // namespace
}  // namespace tsumugi::test
