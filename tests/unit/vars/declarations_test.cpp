// Declarations: scalars, arrays and strings, every refusal with its message, the limits of
// the tables and the block commands.
#include "vars/declarations.h"

#include <string>
#include <vector>

#include "vars/variable_store.h"
#include "vars_fixture.h"

namespace tsumugi::test {
namespace {

class DeclarationsTest : public VarsTest {};

TEST_F(DeclarationsTest, NumericLinesDeclareOrReport) {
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
      {"Ａ１", nullptr, 1},
      {"HP", "同じ名前の変数を宣言しています", 0},
      {"123", "変数に数字を宣言しています", 0},
      {"１２３", "変数に数字を宣言しています", 0},
      {"(1)", "変数に数字を宣言しています", 0},
      {"12345678901234567890123456789012345678901234567890a",
       "変数名が５０（全角２５）文字を超えています", 0},
      {"A［10］", nullptr, 11},
      {"A［3］", "同じ名前の配列変数を宣言しています", 0},
      {"C［0］", "配列の最大値が０またはマイナスになりました", 0},
      {"C［1-3］", "配列の最大値が０またはマイナスになりました", 0},
      {"C［7/2］", nullptr, 4},
      {"D［B+1］", nullptr, 4},
      {"E［Z+1］", "配列の最大値の指定が間違っています", 0},
      {"E［1", "配列変数に閉じカッコがありません", 0},
      {"E］［1", "配列変数の閉じカッコの位置が変です", 0},
      {"A", nullptr, 1},  // a scalar beside the array A［10］
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa［10］",  // a:10: needs 56 bytes
       "変数名が５０（全角２５）文字を超えています", 0},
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
  DeclareStringVariable("名前");
  DeclareStringVariable("名前");
  DeclareStringVariable("123");  // string names are not number-checked
  DeclareStringVariable(std::string(51, 's').c_str());
  EXPECT_EQ(StringCount(), 2);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"同じ名前の文字変数を宣言しています",
                                      "文字変数名が５０（全角２５）文字を超えています"}));
  ClearPages();
  for (int i = StringCount(); i < 500; ++i) AppendStringVariable(("s" + std::to_string(i)).c_str());
  g.DeclarationMode = kDeclarationString;
  DeclareStringVariable("one more");
  EXPECT_EQ(StringCount(), 500);
  EXPECT_EQ(Messages(), std::vector<std::string>{"文字変数は５００個までです"});
  EXPECT_EQ(g.DeclarationMode, kDeclarationNone);
}

TEST_F(DeclarationsTest, TheTenThousandLimitKeepsOneExtraScalarButNoExtraElement) {
  for (int i = 0; i < 9998; ++i) ASSERT_TRUE(AppendNumericVariable("n" + std::to_string(i)));
  g.DeclarationMode = kDeclarationNumeric;
  DeclareNumericVariable("R［5］");  // room for two of its six elements
  EXPECT_EQ(NumericCount(), 10000);
  EXPECT_GE(FindNumericVariable("R:1:"), 0);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"配列変数作成中に変数のトータルが10000を超えました"});
  EXPECT_EQ(g.DeclarationMode, kDeclarationNone);

  ClearPages();
  g.DeclarationMode = kDeclarationNumeric;
  DeclareNumericVariable("extra");
  EXPECT_EQ(NumericCount(), 10001);
  EXPECT_GE(FindNumericVariable("extra"), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"変数のトータルが10000を超えました"});
  EXPECT_EQ(g.DeclarationMode, kDeclarationNone);

  ClearPages();
  DeclareNumericVariable("another");
  EXPECT_EQ(NumericCount(), 10001);
  EXPECT_EQ(Messages(), std::vector<std::string>{"変数宣言中に変数のトータルが10000を超えました"});

  ClearPages();
  SetLines({"＃変数宣言"});
  DeclarationCommand();
  EXPECT_EQ(Messages(), std::vector<std::string>{"すでに変数のトータルは"});
}

TEST_F(DeclarationsTest, BlockCommandsOpenTheirModeUnlessASaveOrLoadRan) {
  SetLines({"＃変数宣言", "＃変数宣言文字 anything", "HP"});
  DeclarationCommand();
  EXPECT_EQ(g.DeclarationMode, kDeclarationNumeric);
  g.CurrentLine = 1;
  DeclarationCommand();
  EXPECT_EQ(g.DeclarationMode, kDeclarationString);
  g.CurrentLine = 2;
  DeclarationLine();
  EXPECT_GE(FindStringVariable("HP"), 0);
  EXPECT_EQ(FindNumericVariable("HP"), -1);

  g.DeclarationMode = kDeclarationNone;
  g.SAVE_flg = 1;
  g.CurrentLine = 0;
  DeclarationCommand();
  g.CurrentLine = 1;
  DeclarationCommand();
  EXPECT_EQ(g.DeclarationMode, kDeclarationNone);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "「＃変数宣言」は「＃セーブ・ロード」の前にしてください",
                            "「＃変数宣言（文字）」は「＃セーブ・ロード」の前にしてください"}));
}

}  // namespace
}  // namespace tsumugi::test
