// Declarations: scalars, arrays and strings, every refusal with its message, the limits of
// the tables and the block commands.
#include "vars/declarations.h"

#include <string>
#include <vector>

#include "base/variable_store.h"
#include "platform/sjis_literal.h"
#include "support/numbered_name.h"
#include "vars_fixture.h"

namespace tsumugi::test {
namespace {

// Feeds declaration lines to the numeric and string declaring functions and checks how many
// variables were added, under which names, and which page a refusal gives. An array line turns
// into one variable for each element from 0 to the maximum, in consecutive slots. DeclarationMode
// says which kind of block is open, and running into a table's limit closes it. The limit tests
// fill the tables directly with the Append functions first.
class DeclarationsTest : public VarsTest {};

// The rows share one store, so the second HP is refused as a duplicate of the first. "HP " before
// it counts as a different name, since its trailing space is kept. 1.5 and 1a are names, while
// pure digits, half or full width, are refused.
TEST_F(DeclarationsTest, NumericLinesDeclareOrReport) {
  // B is 2, so D［B+1］ has the maximum 3 and adds four elements, as does C［7/2］ with 3.5 cut to 3.
  DeclareNumber("B", 2);
  struct Case {
    const char* line;
    const char* message;  // nullptr: declared without a page
    int added;            // variables the line adds
  } const cases[] = {
      {"HP", nullptr, 1},
      {"HP ", nullptr, 1},
      {"1.5", nullptr, 1},
      {"1a", nullptr, 1},
      {u8"Ａ１"_sj, nullptr, 1},
      {"HP", u8"同じ名前の変数を宣言しています"_sj, 0},
      {"123", u8"変数に数字を宣言しています"_sj, 0},
      {u8"１２３"_sj, u8"変数に数字を宣言しています"_sj, 0},
      {"(1)", u8"変数に数字を宣言しています"_sj, 0},
      {"12345678901234567890123456789012345678901234567890a",
       u8"変数名が５０（全角２５）文字を超えています"_sj, 0},
      {u8"A［10］"_sj, nullptr, 11},
      {u8"A［3］"_sj, u8"同じ名前の配列変数を宣言しています"_sj, 0},
      {u8"C［0］"_sj, u8"配列の最大値が０またはマイナスになりました"_sj, 0},
      {u8"C［1-3］"_sj, u8"配列の最大値が０またはマイナスになりました"_sj, 0},
      {u8"C［7/2］"_sj, nullptr, 4},
      {u8"D［B+1］"_sj, nullptr, 4},
      {u8"E［Z+1］"_sj, u8"配列の最大値の指定が間違っています"_sj, 0},
      {u8"E［1"_sj, u8"配列変数に閉じカッコがありません"_sj, 0},
      {u8"E］［1"_sj, u8"配列変数の閉じカッコの位置が変です"_sj, 0},
      {"A", nullptr, 1},  // a scalar beside the array A［10］
      {u8"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa［10］"_sj,  // a:10: needs 56 bytes
       u8"変数名が５０（全角２５）文字を超えています"_sj, 0},
  };
  for (const Case& c : cases) {
    ClearPages();
    const int before = NumericCount();
    DeclareNumericVariable(c.line);
    EXPECT_EQ(NumericCount() - before, c.added) << c.line;
    if (c.message == nullptr) {
      EXPECT_TRUE(Pages().empty()) << c.line;
    } else {
      ASSERT_EQ(Pages().size(), 1u) << c.line;
      EXPECT_EQ(Pages()[0].message, c.message);
    }
  }
  EXPECT_GE(FindNumericVariable("A:0:"), 0);
  EXPECT_GE(FindNumericVariable("A:10:"), 0);
  EXPECT_EQ(FindNumericVariable("A:11:"), -1);
  EXPECT_EQ(FindNumericVariable("C:3:") + 1, FindNumericVariable("D:0:"));  // consecutive slots
  EXPECT_GE(FindNumericVariable("D:3:"), 0);
}

TEST_F(DeclarationsTest, StringLinesDeclareOrReport) {
  DeclareStringVariable(u8"名前"_sj);
  DeclareStringVariable(u8"名前"_sj);
  DeclareStringVariable("123");  // string names are not number-checked
  DeclareStringVariable(std::string(51, 's').c_str());
  EXPECT_EQ(StringCount(), 2);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{u8"同じ名前の文字変数を宣言しています"_sj,
                                      u8"文字変数名が５０（全角２５）文字を超えています"_sj}));
  ClearPages();
  // Fills the table up to 500 from the two names already there.
  for (int i = StringCount(); i < 500; ++i) AppendStringVariable(NumberedName("s", i).c_str());
  // An open block lets the last check show that the refusal closes it.
  g.DeclarationMode = kDeclarationString;
  DeclareStringVariable("one more");
  EXPECT_EQ(StringCount(), 500);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"文字変数は５００個までです"_sj});
  EXPECT_EQ(g.DeclarationMode, kDeclarationNone);
}

TEST_F(DeclarationsTest, TheTenThousandLimitKeepsOneExtraScalarButNoExtraElement) {
  for (int i = 0; i < 9998; ++i) ASSERT_TRUE(AppendNumericVariable(NumberedName("n", i)));
  g.DeclarationMode = kDeclarationNumeric;
  DeclareNumericVariable(u8"R［5］"_sj);  // room for two of its six elements
  // The last two places take R:0: and R:1:; the array stops there, and these two elements stay
  // declared.
  EXPECT_EQ(NumericCount(), 10000);
  EXPECT_GE(FindNumericVariable("R:1:"), 0);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{u8"配列変数作成中に変数のトータルが10000を超えました"_sj});
  EXPECT_EQ(g.DeclarationMode, kDeclarationNone);

  ClearPages();
  g.DeclarationMode = kDeclarationNumeric;
  DeclareNumericVariable("extra");
  // A scalar at 10000 is stored and also reported, so the count ends at 10001. The next one finds
  // the count past the limit and is refused without being stored.
  EXPECT_EQ(NumericCount(), 10001);
  EXPECT_GE(FindNumericVariable("extra"), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"変数のトータルが10000を超えました"_sj});
  EXPECT_EQ(g.DeclarationMode, kDeclarationNone);

  ClearPages();
  DeclareNumericVariable("another");
  EXPECT_EQ(NumericCount(), 10001);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{u8"変数宣言中に変数のトータルが10000を超えました"_sj});

  ClearPages();
  SetLines({u8"＃変数宣言"_sj});
  DeclarationCommand();
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"すでに変数のトータルは"_sj});
}

TEST_F(DeclarationsTest, BlockCommandsOpenTheirModeUnlessASaveOrLoadRan) {
  SetLines({u8"＃変数宣言"_sj, u8"＃変数宣言文字 anything"_sj, "HP"});
  DeclarationCommand();
  EXPECT_EQ(g.DeclarationMode, kDeclarationNumeric);
  // The command reads the line at CurrentLine, and the extra text after ＃変数宣言文字 does not stop it
  // from opening the string block.
  g.CurrentLine = 1;
  DeclarationCommand();
  EXPECT_EQ(g.DeclarationMode, kDeclarationString);
  g.CurrentLine = 2;
  // The open block decides the store: HP becomes a string variable, not a number.
  DeclarationLine();
  EXPECT_GE(FindStringVariable("HP"), 0);
  EXPECT_EQ(FindNumericVariable("HP"), -1);

  // Closed by hand first, because the string block opened above would otherwise still be open in
  // the check below.
  g.DeclarationMode = kDeclarationNone;
  g.SAVE_flg = 1;
  g.CurrentLine = 0;
  DeclarationCommand();
  g.CurrentLine = 1;
  DeclarationCommand();
  EXPECT_EQ(g.DeclarationMode, kDeclarationNone);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                u8"「＃変数宣言」は「＃セーブ・ロード」の前にしてください"_sj,
                u8"「＃変数宣言（文字）」は「＃セーブ・ロード」の前にしてください"_sj}));
}

}  // namespace
}  // namespace tsumugi::test
