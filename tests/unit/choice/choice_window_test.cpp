// The choice window: layouts from 1 to 28 options, the hit test over the column grid, the keys
// and the mouse, the settings commands and their messages, and the drawing of the open window.
#include "choice/choice_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/scenario_text.h"
#include "choice_fixture.h"
#include "gfx/composition.h"
#include "host/frame_tick.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using ChoiceWindowTest = ChoiceTest;

// Drives the choice window through scenario lines, frame ticks and input messages, then compares
// the engine state, the recorded drawings and the reported pages with worked-out values. Most
// tests load a block with SetLines, run TickUntilWait until the window opens or a page stops it,
// and then send keys, moves or clicks. A pick closes the window and moves g.CurrentLine behind the
// chosen label. Since g carries over between blocks within a test, the loops reset it for each
// case, and longer tests set g.sentaku_s back to 0 before they run further lines.
TEST_F(ChoiceWindowTest, LayoutFollowsTheNumberOfOptions) {
  struct Case {
    int options;
    int shown;
    // With one column this is not the number of rows shown: nine options leave 5 here, although
    // the window is nine rows high.
    int rows;    // senta27_retu after the choice
    // One column is as wide as its text plus both margins, 40 + 6. Two columns take 160 + 5 + 160
    // + 6 = 331 and three take 3 * 160 + 2 * 5 + 6 = 496.
    int width;   // sentaku_haba
    int height;  // sentaku_takasa
    // With 19 options in rows of 7, columns 1 and 2 hold 14, so the last option is the fifth of
    // column 3: x = 3 + 2 * 165 = 333 and y = 3 + 4 * 20 = 83.
    int lastX;   // where the last option shown is drawn in SenText
    int lastY;
  };
  // Defaults: margin 3, row height 20, columns 160 wide with gaps of 5. Option texts are
  // "選択N", 5 or 6 bytes at 8 pixels a byte.
  const Case cases[] = {
      {1, 1, 9, 40 + 6, 26, 3, 3},     {9, 9, 5, 40 + 6, 186, 3, 163},
      {10, 10, 5, 331, 106, 168, 83},  {11, 11, 6, 331, 126, 168, 83},
      {18, 18, 9, 331, 186, 168, 163}, {19, 19, 7, 496, 146, 333, 83},
      {27, 27, 9, 496, 186, 333, 163}, {28, 27, 9, 496, 186, 333, 163},
  };
  for (const Case& c : cases) {
    ResetEngineState();
    // The renderer's record and the pages are not part of the engine state reset above, so they
    // are emptied separately; otherwise the counts below would include the previous case.
    mText.drawn.clear();
    Pages().clear();
    SetLines(Block(u8"＃選択"_sj, Options(c.options), c.shown));
    TickUntilWait();
    // The 28th option is reported by its own text, yet the window opens in the same tick: no tick
    // runs between Dismiss and the checks below.
    if (c.options > 27) {
      ASSERT_EQ(Messages(), std::vector<std::string>{u8"選択肢は２７個までです"_sj});
      EXPECT_EQ(Pages()[0].secondText, u8"選択28"_sj);
      Dismiss();
    } else {
      EXPECT_TRUE(Pages().empty()) << c.options;
    }
    EXPECT_EQ(g.sentaku_s, 1) << c.options;
    EXPECT_EQ(g.sentaku_Max, c.shown) << c.options;
    EXPECT_EQ(g.senta27_retu, c.rows) << c.options;
    EXPECT_EQ(g.sentaku_haba, c.width) << c.options;
    EXPECT_EQ(g.sentaku_takasa, c.height) << c.options;
    const std::vector<DrawnOption> drawn = OptionsDrawn();
    ASSERT_EQ(static_cast<int>(drawn.size()), c.shown) << c.options;
    EXPECT_EQ(drawn.back().text, u8"選択"_sj + std::to_string(c.shown));
    EXPECT_EQ(drawn.back().x, c.lastX) << c.options;
    EXPECT_EQ(drawn.back().y, c.lastY) << c.options;
    // The tick has moved past the last option shown, from where label searches start.
    EXPECT_EQ(g.CurrentLine, c.shown + 1) << c.options;
  }
}

TEST_F(ChoiceWindowTest, HitTestFindsTheOptionInItsColumnAndNoneInTheHoles) {
  struct Case {
    int options;
    int x;
    int y;
    // An option is (column - 1) * rows + row. With 19 options there are 7 rows, so (428, 283) is
    // column 2, row 5, which gives 7 + 5 = 12; one pixel further right is column 3 and gives 14 +
    // 5 = 19.
    int expected;
  };
  // The window at (100, 200), margin 3, rows of 20: row k spans y 203 + 20 (k - 1) ...
  const Case cases[] = {
      {3, 100, 203, 1},   {3, 99, 203, 0},    {3, 120, 202, 0},
      {3, 120, 223, 2},   {3, 120, 263, 3},   {3, 120, 264, 0},  // below the margin at the bottom
      {3, 146, 203, 1},   {3, 147, 203, 0},                      // the right edge (width 46)
      {11, 263, 203, 1},  {11, 264, 203, 7},  // the gap before column 2 counts to column 2
      {11, 264, 303, 0},                      // row 6 of column 2 is a hole (11 options)
      {11, 200, 303, 6},  {19, 429, 303, 0},  // 19 options: column 3 holds 5
      {19, 429, 283, 19}, {19, 428, 283, 12}, {19, 264, 223, 9},
      {27, 595, 363, 27}, {27, 597, 363, 0},  // beyond the window's right edge
  };
  for (const Case& c : cases) {
    ResetEngineState();
    SetLines(Block(u8"＃選択"_sj, Options(c.options), 1));
    TickUntilWait();
    // The left margin counts as part of the row (x 100 hits, 99 does not), but the top margin does
    // not: y 202 finds nothing and 203 finds option 1.
    EXPECT_EQ(ChoiceHitTest(c.x, c.y), c.expected)
        << c.options << " options at " << c.x << ", " << c.y;
  }
}

TEST_F(ChoiceWindowTest, HitTestOnDamagedStateFindsNothingOrStaysInTheTable) {
  SetLines(Block(u8"＃選択"_sj, Options(11), 1));
  TickUntilWait();
  const int x = 150;
  const int y = 213;
  ASSERT_EQ(ChoiceHitTest(x, y), 1);
  g.sentaku_h = 0;
  EXPECT_EQ(ChoiceHitTest(x, y), 0);
  g.sentaku_h = -20;
  EXPECT_EQ(ChoiceHitTest(x, y), 0);
  // The row height is put back before the row count is damaged, so the next 0 comes from the row
  // count alone.
  g.sentaku_h = 20;
  g.senta27_retu = 0;
  EXPECT_EQ(ChoiceHitTest(x, y), 0);
  // A count beyond the 27 places is taken as 27: three columns of 6.
  g.senta27_retu = 6;
  g.sentaku_haba = 496;
  g.sentaku_Max = 5000;
  // x 440 lies in column 3 and y 213 in row 1, so with 6 rows the option is 2 * 6 + 1 = 13.
  EXPECT_EQ(ChoiceHitTest(440, 213), 13);
  g.sentaku_Max = -3;
  EXPECT_EQ(ChoiceHitTest(x, y), 0);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
  // negation would have a wider type.
  for (int edge : {-2147483647 - 1, 2147483647}) {
    g.sentaku_x = edge;
    g.sentaku_y = edge;
    g.sentaku_yohaku = edge;
    EXPECT_EQ(ChoiceHitTest(edge, edge), 0);
  }
}

TEST_F(ChoiceWindowTest, KeysMoveTheHighlightWithinTheOptionsAndEnterPicks) {
  SetLines(Block(u8"＃選択"_sj, Options(3), 3));
  TickUntilWait();
  Key(platform::kVkReturn);  // nothing highlighted: nothing happens
  EXPECT_EQ(g.sentaku_s, 1);
  // With nothing highlighted, result is 0; Up then goes to option 1, and a second Up stays there
  // instead of wrapping round.
  Key(platform::kVkUp);
  EXPECT_EQ(g.result, 1);
  Key(platform::kVkUp);
  EXPECT_EQ(g.result, 1);
  // Five steps from option 1 would reach 6; the highlight stops at the last option, 3. The single
  // Up after it leaves 2 for Return to pick.
  for (int i = 0; i < 5; ++i) Key(platform::kVkDown);
  EXPECT_EQ(g.result, 3);
  Key(platform::kVkUp);
  Key(platform::kVkReturn);
  EXPECT_EQ(g.sentaku_s, 0);
  EXPECT_EQ(g.result, 0);
  // The pick itself moves execution behind the label, to the "//2" line; the tick that follows
  // runs that one line.
  EXPECT_EQ(g.CurrentLine, LineOf(u8"＃2"_sj) + 1);
  FrameTick();
  EXPECT_EQ(g.CurrentLine, LineOf("//2") + 1);
}

TEST_F(ChoiceWindowTest, PointerHighlightsAndClickPicksOrClearsTheHighlight) {
  SetLines(Block(u8"＃選択"_sj, Options(3), 3));
  TickUntilWait();
  // y 225 lies in the second row (223 to 242), and x 120 is inside the window, which is 46 wide
  // from x 100.
  Move(120, 225);
  EXPECT_EQ(g.result, 2);
  Move(20, 20);  // off the options: the last one stays
  EXPECT_EQ(g.result, 2);
  Click(20, 20);  // a click off them only clears it
  EXPECT_EQ(g.result, 0);
  EXPECT_EQ(g.sentaku_s, 1);
  // The click off the options has set result to 0, so Return has nothing to pick and the window
  // stays open.
  Key(platform::kVkReturn);
  EXPECT_EQ(g.sentaku_s, 1);
  Click(120, 250);
  EXPECT_EQ(g.sentaku_s, 0);
  EXPECT_EQ(g.CurrentLine, LineOf(u8"＃3"_sj) + 1);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(ChoiceWindowTest, PickWithoutItsLabelGoesOnAfterTheOptions) {
  // The block has labels 0 and 1 only, so option 3 has no "＃3" to go to.
  SetLines(Block(u8"＃選択"_sj, Options(3), 1));
  TickUntilWait();
  Click(120, 250);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"該当ラベルがありません"_sj});
  EXPECT_EQ(g.CurrentLine, 5);  // past the empty line after the three options
}

TEST_F(ChoiceWindowTest, NoOptionsIsReportedAndOpensNothing) {
  SetLines({u8"＃選択"_sj, "", u8"＃＃＃＃"_sj});
  TickUntilWait();
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"＃選択に選択肢がありません"_sj});
  EXPECT_EQ(g.sentaku_s, 0);
}

TEST_F(ChoiceWindowTest, ThousandsOfOptionsShowTheFirst27) {
  std::vector<std::string> lines{u8"＃選択"_sj};
  for (int i = 0; i < 4990; ++i) lines.push_back("o" + std::to_string(i));
  lines.emplace_back("");
  lines.emplace_back(u8"＃＃＃＃"_sj);
  SetLines(lines);
  TickUntilWait();
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"選択肢は２７個までです"_sj});
  // The names start at "o0", so "o27" is the 28th option, the first one past the limit. The other
  // 4962 behind it add no further messages.
  EXPECT_EQ(Pages()[0].secondText, "o27");
  EXPECT_EQ(g.sentaku_Max, 27);
  EXPECT_EQ(OptionsDrawn().size(), 27u);
}

TEST_F(ChoiceWindowTest, OptionsExpandTheirEmbeddedValues) {
  DeclareNumber(u8"ＨＰ"_sj, 30);
  // An embedded value without its end and a lead byte at the end of the line.
  SetLines(Block(u8"＃選択"_sj, {u8"体力＃（ＨＰ）＃"_sj, u8"壊れた＃（ＨＰ"_sj, "ab\x82"}, 3));
  TickUntilWait();
  const std::vector<DrawnOption> drawn = OptionsDrawn();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].text, u8"体力30"_sj);
  EXPECT_EQ(g.sentaku_s, 1);
  // The two damaged options still count as options; their drawn text is left unchecked, as the
  // test asks just that they open with the rest.
  EXPECT_EQ(g.sentaku_Max, 3);
}

TEST_F(ChoiceWindowTest, DialogueRectangleTakesTheChoiceWithItsWarnings) {
  g.serifu_X = 20;
  g.serifu_Y = 330;
  g.serifu_W = 600;
  g.serifu_H = 140;
  SetLines({u8"＃選択位置セリフ"_sj});
  TickUntilWait();
  EXPECT_EQ(g.sen_serifu_kenyou_F, 1);
  std::vector<std::string> lines = Block(u8"＃選択"_sj, Options(10), 1);
  SetLines(lines);
  TickUntilWait();
  // Ten rows of 20 do not fit in 140 less the margins either.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{u8"選択位置で幅と高さを指定した場合の"_sj,
                                      u8"選択肢を選択ウインドウの中に収められません"_sj}));
  EXPECT_EQ(g.sentaku_s, 1);
  EXPECT_EQ(g.sentaku_x, 20);
  EXPECT_EQ(g.sentaku_y, 330);
  EXPECT_EQ(g.sentaku_yohaku, 10);
  EXPECT_EQ(g.senntaku_fix_F, 1);
  // Clearing the pages empties the record, and Dismiss lets execution go on; the second half needs
  // both.
  Pages().clear();
  Dismiss();
  // Seven rows of 20 need 140 pixels, but the margins of 10 leave 120 of the 140 high rectangle.
  // So the fit warning comes again, this time without the one before it.
  SetLines(Block(u8"＃選択"_sj, Options(7), 1));
  // The window from the ten options is still open, and TickUntilWait would return at once without
  // this.
  g.sentaku_s = 0;
  TickUntilWait();
  EXPECT_EQ(Messages(),
            std::vector<std::string>{u8"選択肢を選択ウインドウの中に収められません"_sj});
}

TEST_F(ChoiceWindowTest, PositionCommandReportsEachBadParameterAndKeepsWhatWasStored) {
  struct Case {
    std::vector<std::string> parameters;
    std::string message;
    std::string second;
    // The values expected afterwards. X and Y are stored as a pair: a good X of 50 with an empty Y
    // leaves 100 and 200. fix becomes 1 once both width and height are accepted, and a bad margin
    // after that leaves it at 1 and the margin at 3.
    int x, y, fix, margin;
  };
  // The margin is taken twice from each side length. 145 leaves 10 of the width 300 and is refused
  // for the width; 35 leaves 230 of the width but 30 of the height 100 and is refused for the
  // height; 8 leaves 284 by 84 and is stored.
  const Case cases[] = {
      {{""}, u8"＃選択位置のＸが指定されていません"_sj, "", 100, 200, 0, 3},
      {{"50", ""}, u8"＃選択位置のＹが指定されていません"_sj, "", 100, 200, 0, 3},
      {{"650", "10"}, u8"選択位置のＸが画面からはみ出ています"_sj, "650", 100, 200, 0, 3},
      {{"10", "-1"}, u8"選択位置のＹが画面からはみ出ています"_sj, "-1", 100, 200, 0, 3},
      {{"10", "20", ""}, "", "", 10, 20, 0, 3},
      {{"10", "20", "300", ""}, u8"＃選択位置の高さが指定されていません"_sj, "", 10, 20, 0, 3},
      {{"10", "20", "700", "100"},
       u8"選択位置の幅がマイナスか、画面からはみ出てしまいます"_sj,
       u8"幅は 700 です"_sj,
       10,
       20,
       0,
       3},
      {{"10", "20", "300", "500"},
       u8"選択位置の高さがマイナスか、画面からはみ出てしまいます"_sj,
       u8"高さは 500 です"_sj,
       10,
       20,
       0,
       3},
      {{"10", "20", "300", "100", ""}, "", "", 10, 20, 1, 3},
      {{"10", "20", "300", "100", "-1"},
       u8"選択ウインドウの余白がマイナス値です"_sj,
       "-1",
       10,
       20,
       1,
       3},
      {{"10", "20", "300", "100", "145"},
       u8"余白が大きすぎて選択肢を表示できません"_sj,
       u8"選択位置の幅と余白を調べてください"_sj,
       10,
       20,
       1,
       3},
      {{"10", "20", "300", "100", "35"},
       u8"余白が大きすぎて選択肢を表示できません"_sj,
       u8"選択位置の高さと余白を調べてください"_sj,
       10,
       20,
       1,
       3},
      {{"10", "20", "300", "100", "8"}, "", "", 10, 20, 1, 8},
  };
  for (const Case& c : cases) {
    ResetEngineState();
    Pages().clear();
    std::vector<std::string> lines{u8"＃選択位置"_sj};
    lines.insert(lines.end(), c.parameters.begin(), c.parameters.end());
    SetLines(lines);
    TickUntilWait(static_cast<int>(lines.size()));
    const std::string label = c.parameters.empty() ? "" : c.parameters.back();
    if (c.message.empty()) {
      EXPECT_TRUE(Pages().empty()) << label;
    } else {
      // A fatal check, since the lines below index the first page.
      ASSERT_EQ(Pages().size(), 1u) << label;
      EXPECT_EQ(Pages()[0].message, c.message);
      EXPECT_EQ(Pages()[0].secondText, c.second);
    }
    EXPECT_EQ(g.sentaku_x, c.x) << label;
    EXPECT_EQ(g.sentaku_y, c.y) << label;
    EXPECT_EQ(g.senntaku_fix_F, c.fix) << label;
    EXPECT_EQ(g.sentaku_yohaku, c.margin) << label;
  }
}

TEST_F(ChoiceWindowTest, PositionOffRestoresTheDefaults) {
  // The first six lines store a full position with size and margin 8, so each default checked
  // below differs from what was set.
  SetLines({u8"＃選択位置"_sj, "10", "20", "300", "100", "8", "", u8"＃選択位置オフ"_sj});
  TickUntilWait(8);
  EXPECT_EQ(g.sentaku_x, 100);
  EXPECT_EQ(g.sentaku_y, 200);
  EXPECT_EQ(g.senntaku_fix_F, 0);
  EXPECT_EQ(g.sentaku_yohaku, 3);
  EXPECT_EQ(g.sentaku_haba, 400);
}

TEST_F(ChoiceWindowTest, FontFamiliesWaitForTheNextChoiceAndAFaceActsAtOnce) {
  SetLines({u8"＃選択フォント"_sj, u8"明朝固定"_sj});
  TickUntilWait(2);
  EXPECT_STREQ(g.Font_name_sen, u8"ＭＳ 明朝"_sj);
  // A family name is just noted in Font_name_sen; the font is made when the next choice opens,
  // which the block below shows.
  EXPECT_TRUE(mText.faces.empty());
  SetLines(Block(u8"＃選択"_sj, Options(2), 2));
  TickUntilWait();
  ASSERT_FALSE(mText.faces.empty());
  EXPECT_EQ(mText.faces.back(), u8"ＭＳ 明朝"_sj);

  mText.faces.clear();
  // The family name makes no font here either, so the one recorded face must come from the second
  // command, which creates its font at once.
  SetLines({u8"＃選択フォント"_sj, u8"ゴシック"_sj, u8"＃選択フォント"_sj, "IPAGothic"});
  g.sentaku_s = 0;
  TickUntilWait(4);
  EXPECT_EQ(mText.faces, std::vector<std::string>{"IPAGothic"});
  EXPECT_TRUE(Pages().empty());

  SetLines({u8"＃選択フォント"_sj, ""});
  TickUntilWait(2);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"＃選択フォントの指定がありません"_sj});
  Pages().clear();
  Dismiss();
  // CreateFont now returns null, which the command reports as a wrong font name.
  mText.refuse = true;
  SetLines({u8"＃選択フォント"_sj, "Nothing"});
  TickUntilWait(2);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"選択フォント指定が間違っています"_sj});
}

TEST_F(ChoiceWindowTest, HighlightColourFillsTheBar) {
  const platform::Surface& bar = Layer(LayerSurface::SenBar);
  DrawDefaultChoiceBar();
  ReadPixelRgb(bar, 599, 49);
  EXPECT_EQ((std::vector<int>{g.G_r, g.G_g, g.G_b}), (std::vector<int>{255, 0, 0}));
  SetLines({u8"＃選択反転色青"_sj, u8"＃選択反転色"_sj});
  // One tick runs the first command alone, so the bar can be read before the second command
  // recolours it.
  TickUntilWait(1);
  ReadPixelRgb(bar, 0, 0);
  EXPECT_EQ((std::vector<int>{g.G_r, g.G_g, g.G_b}), (std::vector<int>{0, 0, 255}));
  TickUntilWait(1);
  ReadPixelRgb(bar, 300, 25);
  // No colour word: the text colour (in the 16-bit display format).
  EXPECT_GE(g.G_r, 240);
  EXPECT_EQ(g.G_r, g.G_b);
}

TEST_F(ChoiceWindowTest, FramePictureReplacesTheGeneratedFrame) {
  SetLines(Block(u8"＃選択"_sj, Options(2), 2));
  TickUntilWait();
  const platform::Surface& back = Layer(LayerSurface::SenBack);
  // SenBack is laid out in screen coordinates: the window's default corner (100, 200) is read
  // there directly. ReadPixelRgb leaves its result in g.G_r, g.G_g and g.G_b.
  ReadPixelRgb(back, 100, 200);  // the blue band's corner
  EXPECT_EQ((std::vector<int>{g.G_r, g.G_g, g.G_b}), (std::vector<int>{0, 0, 255}));
  ReadPixelRgb(back, 110, 210);
  EXPECT_EQ(g.G_r, 255);

  Put("frame.bmp", SolidRegionsBmp(640, 480, [](int x, int) -> uint32_t {
        return x < 320 ? 0x00FF00 : 0xFFFFFF;
      }));
  SetLines({u8"＃選択枠"_sj, "frame", u8"＃選択枠"_sj, "missing"});
  g.sentaku_s = 0;
  // Two ticks cover the command and its file name, which leaves the "missing" pair for the next
  // call.
  TickUntilWait(2);
  EXPECT_EQ(g.sentaku_wakuF, 1);
  EXPECT_STREQ(g.SenBack_fname, "frame");
  TickUntilWait(2);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"＃選択枠のファイル名が違います"_sj});
  EXPECT_EQ(Pages()[0].secondText, "missing");
  // A picture that can't be found leaves the earlier one in force.
  EXPECT_EQ(g.sentaku_wakuF, 1);
  Dismiss();
  Put("frame.bmp", SolidRegionsBmp(640, 480, [](int x, int) -> uint32_t {
        return x < 320 ? 0x00FF00 : 0xFFFFFF;
      }));
  SetLines({u8"＃選択枠"_sj, "frame"});
  TickUntilWait(2);
  SetLines(Block(u8"＃選択"_sj, Options(2), 2));
  TickUntilWait();
  ReadPixelRgb(back, 10, 10);  // the picture stays, where the window is not
  EXPECT_EQ((std::vector<int>{g.G_r, g.G_g, g.G_b}), (std::vector<int>{0, 255, 0}));
  SetLines({u8"＃選択枠オフ"_sj});
  g.sentaku_s = 0;
  TickUntilWait(1);
  EXPECT_EQ(g.sentaku_wakuF, 0);
}

// Fixed windows taller than SenText (300) and highlight bars wider than SenBar (600): the
// copies are cut at the surfaces' edges, so what fits shows.
TEST_F(ChoiceWindowTest, TallFixedWindowAndWideBarShowWhatFits) {
  SetLines({u8"＃選択位置"_sj, "0", "0", "640", "400", ""});
  TickUntilWait(6);
  ASSERT_TRUE(Pages().empty());
  SetLines(Block(u8"＃選択"_sj, Options(2), 2));
  TickUntilWait();
  ASSERT_EQ(g.sentaku_s, 1);
  DrawDefaultChoiceBar();
  // The highlight is set by hand instead of by a pointer move. Option 1's row covers y 3 to 22
  // with the margin of 3, so the samples at y 10 lie in it.
  g.result = 1;
  ComposeFrame(0);
  ReadPixelRgb(BackBuffer(), 599, 10);  // the bar, cut at SenBar's 600 columns
  EXPECT_EQ((std::vector<int>{g.G_r, g.G_g, g.G_b}), (std::vector<int>{255, 0, 0}));
  ReadPixelRgb(BackBuffer(), 620, 10);
  EXPECT_NE(g.G_r, 255);
  ReadPixelRgb(BackBuffer(), 1, 350);  // the frame's band below SenText's 300 rows
  EXPECT_EQ((std::vector<int>{g.G_r, g.G_g, g.G_b}), (std::vector<int>{0, 0, 255}));
}

TEST_F(ChoiceWindowTest, WindowBelowTheScreenWarnsAndOpens) {
  SetLines({u8"＃選択位置"_sj, "100", "400", ""});
  TickUntilWait(4);
  // Nine rows need 9 * 20 + 6 = 186 pixels, and from y 400 that ends at 586, below the 480 rows of
  // the screen.
  SetLines(Block(u8"＃選択"_sj, Options(9), 1));
  TickUntilWait();
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"選択ウインドウが下に はみ出します"_sj});
  EXPECT_EQ(g.sentaku_s, 1);
}

TEST_F(ChoiceWindowTest, ChoiceScenarioRunsWhileTheWindowWaitsAndEndsAtThePick) {
  // The side scenario jumps back to its own label for ever, so it can end just by the pick.
  Put("side.txt", std::string(u8"＃ラベル\nここ\nx＝x+1\n＃ＧＯ\nここ\n"_sj));
  DeclareNumber("x", 0);
  std::vector<std::string> lines{u8"＃選択シナリオ"_sj, "side"};
  const std::vector<std::string> block = Block(u8"＃選択"_sj, Options(2), 2);
  lines.insert(lines.end(), block.begin(), block.end());
  std::string file;
  for (const std::string& line : lines) file += line + "\n";
  // The same lines go into the file that SetUp names as scenario 0, so the block's labels are the
  // same in the table and in the file.
  Put("start.txt", file);
  SetLines(lines);
  TickUntilWait();
  EXPECT_EQ(g.sentaku_sinario_F, 1);
  EXPECT_STREQ(g.sentaku_sinario, "side");
  ASSERT_EQ(g.sentaku_s, 1);
  EXPECT_EQ(g.sen_sinario_kidoF, 1);
  EXPECT_EQ(g.StackLevel, 1);
  for (int i = 0; i < 3; ++i) FrameTick();
  // A lower bound: the test does not fix how many side lines a tick runs.
  EXPECT_GE(NumericValue(FindNumericVariable("x")), 1);
  Click(120, 225);
  EXPECT_EQ(g.sen_sinario_kidoF, 0);
  EXPECT_EQ(g.StackLevel, 0);
  EXPECT_EQ(g.CurrentLine, LineOf(u8"＃2"_sj) + 1);
  SetLines({u8"＃選択シナリオオフ"_sj});
  TickUntilWait(1);
  EXPECT_EQ(g.sentaku_sinario_F, 0);
}

}  // namespace
}  // namespace tsumugi::test
