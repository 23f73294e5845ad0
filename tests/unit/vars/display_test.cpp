// The variable display (its commands, the drawing into ParaHyo, the redraws) and the text
// input command with the end of its input.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/layer_surfaces.h"
#include "base/pixel_format.h"
#include "base/variable_store.h"
#include "platform/edit_box.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "support/silent_text_renderer.h"
#include "vars/variable_commands.h"
#include "vars/variable_display.h"
#include "vars_fixture.h"

namespace tsumugi::test {
namespace {

// The silent renderer (8 pixels a byte), remembering what was written where.
class RecordingText : public SilentTextRenderer {
 public:
  struct Written {
    int x;
    int y;
    std::string text;
  };
  void TextOut(platform::Surface&, int x, int y, std::string_view sjis, const platform::Font*,
               const platform::TextStyle& style) override {
    // The text is copied because the view need not stay valid after the call. Nothing is drawn, so
    // pixel checks on ParaHyo see the box without letters.
    written.push_back({x, y, std::string(sjis)});
    lastStyle = style;
  }
  std::vector<Written> written;
  platform::TextStyle lastStyle;
};

// Runs the display and text input commands with a recording renderer and the fixture's own edit
// box in the platform's place. A command reads its lines, sets the display fields of g and may
// draw into ParaHyo; the tests then read the recorded strings, single pixels and those fields.
// hyo_para tells whether the display is shown, and hen_henkou is 1 while a redraw is still due.
class DisplayTest : public VarsTest {
 protected:
  void SetUp() override {
    VarsTest::SetUp();
    mSaved = platform::Plat();
    platform::Plat().text = &mText;
    platform::Plat().textInput = &mBox;
    DeclareNumber(u8"ＨＰ"_sj, 30);
    DeclareString(u8"名前"_sj, "");
  }
  void TearDown() override {
    // Must come before the base tear-down and before the fixture is destroyed: text and textInput
    // would otherwise point to dead members.
    platform::Plat() = mSaved;
    VarsTest::TearDown();
  }
  // Runs a display command on the first of the lines.
  void Run(const std::vector<std::string>& lines) {
    SetLines(lines);
    VariableDisplayCommand();
  }
  static uint16_t At(int x, int y) { return Layer(LayerSurface::ParaHyo).Row(y)[x]; }

  RecordingText mText;
  platform::EditBox mBox;
  platform::Platform mSaved;
};

TEST_F(DisplayTest, ValuesAreRightAlignedInEightColumnsAndLongerOnesShownWhole) {
  const struct {
    int value;
    const char* shown;
  } cases[] = {
      {30, u8"体力      30"_sj},
      {-10000000, u8"体力-10000000"_sj},
      {0, u8"体力       0"_sj},
  };
  for (const auto& c : cases) {
    SetNumericValue(FindNumericVariable(u8"ＨＰ"_sj), c.value);
    // A run adds to the record, so it is emptied to leave just this value's line. 30 gets six
    // spaces to fill eight columns; -10000000 has nine characters and is not cut.
    mText.written.clear();
    Run({u8"＃変数表示"_sj, u8"体力＃（ＨＰ）＃"_sj, ""});
    ASSERT_EQ(mText.written.size(), 1u);
    EXPECT_EQ(mText.written[0].text, c.shown);
  }
  // Near-white letters at the margin, lines 20 pixels apart.
  EXPECT_EQ(mText.lastStyle.r, 247);
  EXPECT_EQ(mText.written[0].x, 10);
  EXPECT_EQ(mText.written[0].y, 10);
}

TEST_F(DisplayTest, TheBoxIsABlueFrameAroundTheWidestLine) {
  Run({u8"＃変数表示"_sj, "abc", "abcdef", ""});
  EXPECT_EQ(g.hen_hyou_Max, 2);
  EXPECT_EQ(g.hyo_para, 1);
  // Six bytes at 8 pixels plus a margin of 10 on both sides give 68. Two lines of 20 plus the
  // margins give the height of 60.
  EXPECT_EQ(g.hen_haba_Max, 6 * 8 + 2 * 10);
  const uint16_t blue = RgbToPixel(0, 0, 255);
  const uint16_t white = RgbToPixel(255, 255, 255);
  const int height = 2 * 10 + 2 * 20;
  EXPECT_EQ(At(0, 0), blue);
  // The frame is 3 pixels thick: offset 2 is still blue, offset 3 is inside.
  EXPECT_EQ(At(2, 2), blue);
  EXPECT_EQ(At(3, 3), white);
  EXPECT_EQ(At(g.hen_haba_Max - 1, height - 1), blue);
  EXPECT_EQ(At(g.hen_haba_Max - 4, height - 4), white);
  // One pixel past the width, then one past the height: the box must not spill over.
  EXPECT_EQ(At(g.hen_haba_Max, 0), white);
  EXPECT_EQ(At(0, height), white);
  ASSERT_EQ(mText.written.size(), 2u);
  EXPECT_EQ(mText.written[1].y, 30);
}

TEST_F(DisplayTest, LineCountsAndTheirReports) {
  std::vector<std::string> twenty{u8"＃変数表示"_sj};
  for (int i = 0; i < 20; ++i) twenty.push_back("line" + std::to_string(i));
  twenty.push_back("");
  Run(twenty);
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.hen_hyou_Max, 20);

  // A 21st line is reported; the first 20 new lines are stored, the count stays, and the rest
  // of the block is skipped up to its empty line.
  std::vector<std::string> longer{u8"＃変数表示"_sj, "x", "y"};
  for (int i = 0; i < 19; ++i) longer.push_back("new" + std::to_string(i));
  longer.push_back("");
  longer.push_back(u8"＃変数表示オフ"_sj);
  // A count other than 20 or 21 shows that the refused block leaves it alone. hyo_para starts at 0
  // because the display is switched on even after the report.
  g.hen_hyou_Max = 3;
  g.hyo_para = 0;
  Run(longer);
  ASSERT_EQ(Messages(), std::vector<std::string>{u8"表示する変数の行が多すぎます"_sj});
  EXPECT_EQ(Pages()[0].secondText, "new18");
  EXPECT_EQ(g.hen_hyou_Max, 3);
  EXPECT_STREQ(g.hen_hyou[19], "new17");
  EXPECT_EQ(g.CurrentLine, 22);
  EXPECT_EQ(g.hyo_para, 1);

  ClearPages();
  g.hyo_para = 0;
  Run({u8"＃変数表示"_sj, ""});
  ASSERT_EQ(Messages(), std::vector<std::string>{u8"表示するべき変数がありません"_sj});
  EXPECT_EQ(Pages()[0].secondText, u8"＃変数表示の後をチェックしてください"_sj);
  EXPECT_EQ(g.hen_hyou_Max, 3);
  EXPECT_EQ(g.hyo_para, 1);
  // The empty block still clears the first slot, which held x from the block before.
  EXPECT_EQ(g.hen_hyou[0][0], '\0');
}

TEST_F(DisplayTest, ARestoredCountPastTheUsedSlotsDrawsTwentyLines) {
  for (int i = 0; i < 50; ++i) std::snprintf(g.hen_hyou[i], sizeof g.hen_hyou[i], "L%d", i);
  // A slot without its end is read up to the slot's size.
  std::memset(g.hen_hyou[0], 'a', sizeof g.hen_hyou[0]);
  for (int count : {50, -3}) {
    g.hen_hyou_Max = count;
    // Twice this margin is 2 to the 31st, one past the largest 32-bit int. The number of lines
    // drawn must come out the same.
    g.hen_yohaku = 1 << 30;
    mText.written.clear();
    DrawVariableDisplay();
    EXPECT_EQ(mText.written.size(), count > 0 ? 20u : 0u);
  }
  g.hen_hyou_Max = 1;
  g.hen_yohaku = 10;
  DrawVariableDisplay();
  ASSERT_EQ(mText.written.size(), 1u);
  EXPECT_EQ(mText.written[0].text, std::string(sizeof g.hen_hyou[0], 'a'));
}

// The words after 半透明 set shade, colour and strength: 純 gives level 0, 濃い 1, no word 2 and 薄い 3.
// The rows share the fields, and 薄い, which names no colour, expects the same 1 that the row before
// it leaves, so keep the order.
TEST_F(DisplayTest, TheBackgroundForm) {
  const struct {
    const char* line;
    int shaded, white, level;
  } cases[] = {
      {u8"＃変数表示半透明"_sj, 1, 0, 2},     {u8"＃変数表示半透明白純"_sj, 1, 1, 0},
      {u8"＃変数表示半透明薄い"_sj, 1, 1, 3}, {u8"＃変数表示半透明黒濃い"_sj, 1, 0, 1},
      {u8"＃変数表示半透明オフ"_sj, 0, 0, 2},
  };
  for (const auto& c : cases) {
    g.hyo_para = 0;
    Run({c.line});
    EXPECT_EQ(g.henhyo_han_S, c.shaded) << c.line;
    EXPECT_EQ(g.henhyo_han_col, c.white) << c.line;
    EXPECT_EQ(g.henhyo_han_kosa, c.level) << c.line;
    EXPECT_EQ(g.hyo_para, 1) << c.line;
  }
  EXPECT_TRUE(mText.written.empty());
}

// The limits 640 and 480 are themselves allowed. A refused line changes neither coordinate: in the
// row with 1 and 481 the X is valid, yet both keep the 640 and 480 set earlier, so X is not stored
// until Y has passed.
TEST_F(DisplayTest, PositionAndItsReports) {
  const struct {
    std::vector<std::string> lines;
    const char* message;  // nullptr: no page
    const char* second;
    int x, y;
  } cases[] = {
      {{u8"＃変数表示位置"_sj, "100", u8"２００"_sj}, nullptr, "", 100, 200},
      {{u8"＃変数表示位置"_sj, "640", "480"}, nullptr, "", 640, 480},
      {{u8"＃変数表示位置"_sj, "1", "481"},
       u8"変数表示位置のＹが画面からはみ出ています"_sj,
       "481",
       640,
       480},
      {{u8"＃変数表示位置"_sj, "-1", "0"},
       u8"変数表示位置のＸが画面からはみ出ています"_sj,
       "-1",
       640,
       480},
      {{u8"＃変数表示位置"_sj, ""}, u8"＃変数表示位置のＸが指定されていません"_sj, "", 640, 480},
      {{u8"＃変数表示位置"_sj, "5", ""},
       u8"＃変数表示位置のＹが指定されていません"_sj,
       "",
       640,
       480},
      {{u8"＃変数表示位置オフ"_sj}, nullptr, "", 20, 20},
  };
  for (const auto& c : cases) {
    ClearPages();
    Run(c.lines);
    if (c.message == nullptr) {
      EXPECT_TRUE(Pages().empty()) << c.lines[1];
    } else {
      ASSERT_EQ(Messages(), std::vector<std::string>{c.message});
      EXPECT_EQ(Pages()[0].secondText, c.second);
    }
    EXPECT_EQ(g.hen_hyou_X, c.x);
    EXPECT_EQ(g.hen_hyou_Y, c.y);
  }
  EXPECT_EQ(g.hyo_para, 0);
}

TEST_F(DisplayTest, FontFacesThenARedraw) {
  const struct {
    const char* line;
    const char* face;
  } cases[] = {
      {u8"ゴシック"_sj, u8"ＭＳ Ｐゴシック"_sj},
      {u8"ゴシック固定"_sj, u8"ＭＳ ゴシック"_sj},
      {u8"明朝"_sj, u8"ＭＳ Ｐ明朝"_sj},
      {u8"明朝 固定"_sj, u8"ＭＳ 明朝"_sj},
      {"IPAGothic", "IPAGothic"},
  };
  for (const auto& c : cases) {
    g.hen_henkou = 0;
    Run({u8"＃変数表示フォント"_sj, c.line});
    EXPECT_STREQ(g.Font_name_henSu, c.face);
    EXPECT_EQ(g.hen_henkou, 1);
  }
  EXPECT_TRUE(Pages().empty());
  g.hen_henkou = 0;
  Run({u8"＃変数表示フォント"_sj, ""});
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"＃変数表示フォントの指定がありません"_sj});
  // The redraw is asked for even when the font line was empty.
  EXPECT_EQ(g.hen_henkou, 1);
  EXPECT_EQ(g.hyo_para, 0);
}

TEST_F(DisplayTest, TheRandomCommandsRedrawAtOnceAndAssignmentsAtTheNextFrame) {
  Run({u8"＃変数表示"_sj, u8"＃（ＨＰ）＃"_sj, ""});
  mText.written.clear();
  // A maximum of 1 fixes the result, so the drawn text is known: seven spaces and a 1.
  SetLines({u8"＃ランダム"_sj, u8"ＨＰ"_sj, "1"});
  RandomCommand();
  ASSERT_EQ(mText.written.size(), 1u);
  EXPECT_EQ(mText.written[0].text, "       1");
  // The display is already redrawn, so nothing is left for the next frame. The assignment below
  // does the reverse: it draws nothing and raises the flag.
  EXPECT_EQ(g.hen_henkou, 0);

  SetLines({u8"ＨＰ＝５"_sj});
  AssignmentCommand();
  EXPECT_EQ(mText.written.size(), 1u);
  EXPECT_EQ(g.hen_henkou, 1);

  // Hidden, nothing is redrawn.
  VariableDisplayOffCommand();
  EXPECT_EQ(g.hyo_para, 0);
  SetLines({u8"＃ランダム"_sj, u8"ＨＰ"_sj, "1"});
  RandomCommand();
  EXPECT_EQ(mText.written.size(), 1u);
}

// ＃文字入力 and a limit of zero or less give 80 bytes. The limit is an expression, so ２＊３ gives 6. A
// number variable such as ＨＰ is not a valid target.
TEST_F(DisplayTest, TextInputOpensTheBoxWithItsByteLimit) {
  const struct {
    std::vector<std::string> lines;
    int limit;  // the box's limit, 0: no box
    const char* message;
    const char* second;
  } cases[] = {
      {{u8"＃文字入力"_sj, u8"名前"_sj}, 80, nullptr, ""},
      {{u8"＃文字入力文字数"_sj, u8"名前"_sj, "4"}, 4, nullptr, ""},
      {{u8"＃文字入力文字数"_sj, u8"名前"_sj, u8"２＊３"_sj}, 6, nullptr, ""},
      {{u8"＃文字入力文字数"_sj, u8"名前"_sj, "0"}, 80, nullptr, ""},
      {{u8"＃文字入力文字数"_sj, u8"名前"_sj, "-5"}, 80, nullptr, ""},
      {{u8"＃文字入力"_sj, u8"ＨＰ"_sj},
       0,
       u8"該当する文字変数が宣言されていません"_sj,
       u8"ＨＰ"_sj},
      {{u8"＃文字入力"_sj, ""}, 0, u8"該当する文字変数が宣言されていません"_sj, ""},
      {{u8"＃文字入力文字数"_sj, u8"名前"_sj, ""},
       0,
       u8"文字数制限が指定されていません"_sj,
       u8"名前"_sj},
  };
  for (const auto& c : cases) {
    ClearPages();
    mBox.Close();
    g.TextInputOpen = 0;
    SetLines(c.lines);
    TextInputCommand();
    EXPECT_EQ(mBox.IsOpen(), c.limit > 0) << c.lines[0];
    EXPECT_EQ(g.TextInputOpen, c.limit > 0 ? 1 : 0);
    if (c.message != nullptr) {
      ASSERT_EQ(Messages(), std::vector<std::string>{c.message});
      EXPECT_EQ(Pages()[0].secondText, c.second);
      continue;
    }
    EXPECT_TRUE(Pages().empty());
    // Fill the box past its limit: it holds exactly the limit's bytes.
    platform::WindowMessage typed;
    typed.type = platform::MessageType::kTextInput;
    typed.text = std::string(200, 'x');
    mBox.TakeMessage(typed);
    EXPECT_EQ(mBox.Text().size(), static_cast<size_t>(c.limit));
    EXPECT_EQ(g.TextInputTarget, FindStringVariable(u8"名前"_sj));
  }
}

// The stored value holds at most 79 bytes. 78 letters and a two-byte character make 80, so the
// whole character is dropped; 77 letters and the same character make 79 and fit.
TEST_F(DisplayTest, EnterStoresAtMost79BytesCutBeforeASplitCharacter) {
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"abc", "abc"},
      {std::string(200, 'a'), std::string(79, 'a')},
      {std::string(78, 'a') + u8"あ"_sj, std::string(78, 'a')},
      {std::string(77, 'a') + u8"あ"_sj, std::string(77, 'a') + u8"あ"_sj},
      {"", ""},
  };
  for (const auto& c : cases) {
    // The command runs again for each case because finishing the input closes the box and clears
    // TextInputOpen.
    SetLines({u8"＃文字入力文字数"_sj, u8"名前"_sj, "200"});
    TextInputCommand();
    g.hen_henkou = 0;
    FinishTextInput(c.typed);
    EXPECT_EQ(StringValue(FindStringVariable(u8"名前"_sj)), c.stored);
    EXPECT_EQ(g.TextInputOpen, 0);
    EXPECT_EQ(g.hen_henkou, 1);
    EXPECT_FALSE(mBox.IsOpen());
  }
}

}  // namespace
}  // namespace tsumugi::test
