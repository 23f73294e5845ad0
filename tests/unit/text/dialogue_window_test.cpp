// The dialogue window: its background words, the checks of its rectangle, the frame picture and
// the default frame, hiding it, and the notice box.
#include "text/dialogue_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/back_buffer.h"
#include "base/dialogue_frame.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "dialogue_fixture.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "text/notice.h"

namespace tsumugi::test {
namespace {

// Reads one pixel of the MojiBack layer. The row is picked by y first, and the coordinates are
// screen ones, so a rectangle in g.serifu_X and g.serifu_Y can be probed directly.
uint16_t FrameAt(int x, int y) { return Layer(LayerSurface::MojiBack).Row(y)[x]; }
// The outline colour of the default frame, converted to the 16-bit pixel the layer holds so that
// it compares exactly.
uint16_t Border() { return RgbToPixel(100, 100, 255); }
uint16_t White() { return RgbToPixel(255, 255, 255); }

class DialogueWindowTest : public TextTest {};

TEST_F(DialogueWindowTest, TranslucencyWords) {
  // Each row runs one command on a preset state. オフ clears the switch and keeps colour and
  // density; the bare command keeps the colour but puts the density back to 2. When words
  // conflict, as in the last row, 白 wins over 黒 and 純 over 薄い, giving {1, 1, 0}.
  struct Case {
    const char* line;
    int before[3];  // serifu_han_s, serifu_han_col, serifu_han_kosa
    int after[3];
  };
  const Case cases[] = {
      {u8"＃セリフ半透明オフ"_sj, {1, 1, 3}, {0, 1, 3}},
      {u8"＃セリフ半透明　白　薄い"_sj, {0, 0, 2}, {1, 1, 3}},
      {u8"＃セリフ半透明　黒　濃い"_sj, {1, 1, 2}, {1, 0, 1}},
      {u8"＃セリフ半透明　純"_sj, {1, 1, 2}, {1, 1, 0}},
      {u8"＃セリフ半透明"_sj, {0, 1, 0}, {1, 1, 2}},
      {u8"＃セリフ半透明　白　黒　純　薄い"_sj, {1, 0, 2}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SetLines({c.line});
    g.serifu_han_s = c.before[0];
    g.serifu_han_col = c.before[1];
    g.serifu_han_kosa = c.before[2];
    RunUntilWait(1);
    EXPECT_EQ(g.serifu_han_s, c.after[0]) << c.line;
    EXPECT_EQ(g.serifu_han_col, c.after[1]) << c.line;
    EXPECT_EQ(g.serifu_han_kosa, c.after[2]) << c.line;
  }
}

// The checks in their order: the first one that fails is the one reported, and the rectangle
// stays as it was.
TEST_F(DialogueWindowTest, PositionChecksInTheirOrder) {
  struct Case {
    std::vector<std::string> lines;
    // A null message leaves the message text unchecked, since that row is about the reading
    // stopping at the expression; the second text is compared in every row.
    const char* message;
    const char* second;
  };
  // The limits are sums with the 640x480 screen: x 100 with width 541 ends at 641, and y 300 with
  // height 181 ends at 481 although 181 is below the 240 maximum. The last row breaks both the
  // width and the height rule, and the width is the one reported.
  const Case cases[] = {
      {{""}, u8"＃セリフ位置のＸが指定されていません"_sj, ""},
      {{"10", ""}, u8"＃セリフ位置のＹが指定されていません"_sj, ""},
      {{"10", "10", ""}, u8"＃セリフ位置の幅が指定されていません"_sj, ""},
      {{"10", "10", "10", ""}, u8"＃セリフ位置の高さが指定されていません"_sj, ""},
      // An expression error stops the reading before a later line is looked at.
      {{u8"未定義"_sj, ""}, nullptr, u8"未定義"_sj},
      {{"-1", "0", "0", "0"}, u8"セリフ位置のＸが画面からはみ出ています"_sj, "-1"},
      {{"641", "0", "0", "0"}, u8"セリフ位置のＸが画面からはみ出ています"_sj, "641"},
      {{"0", "481", "0", "0"}, u8"セリフ位置のＹが画面からはみ出ています"_sj, "481"},
      {{"0", "-5", "0", "0"}, u8"セリフ位置のＹが画面からはみ出ています"_sj, "-5"},
      {{"100", "0", "541", "0"},
       u8"セリフ位置の幅がマイナスか、画面からはみ出てしまいます"_sj,
       "541"},
      {{"0", "0", "-1", "0"}, u8"セリフ位置の幅がマイナスか、画面からはみ出てしまいます"_sj, "-1"},
      {{"0", "300", "10", "181"},
       u8"セリフ位置の高さがマイナスか、画面からはみ出てしまいます"_sj,
       "181"},
      {{"0", "0", "10", "241"}, u8"セリフ位置の高さの最大は現在２４０までです"_sj, "241"},
      {{"0", "0", "-1", "241"},
       u8"セリフ位置の幅がマイナスか、画面からはみ出てしまいます"_sj,
       "-1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {u8"＃セリフ位置"_sj};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    SetLines(lines);
    // The rows share one fixture, so pages of the row before must go or the count of exactly one
    // would fail.
    Pages().clear();
    RunUntilWait(1);
    ASSERT_EQ(Pages().size(), 1u) << c.lines[0];
    if (c.message != nullptr) {
      EXPECT_EQ(Pages()[0].message, c.message) << c.lines[0];
    }
    EXPECT_EQ(Pages()[0].secondText, c.second) << c.lines[0];
    // The default rectangle. It must survive even when only the last of the four values is bad, so
    // nothing may be stored before every check has passed.
    EXPECT_EQ(g.serifu_X, 20);
    EXPECT_EQ(g.serifu_Y, 360);
    EXPECT_EQ(g.serifu_W, 600);
    EXPECT_EQ(g.serifu_H, 100);
    // Clears the error and its wait by hand, in place of a click; otherwise the next row's
    // RunUntilWait could stop before its command ran.
    g.ErrorShowing = 0;
    g.clk_mati = 0;
  }
}

TEST_F(DialogueWindowTest, PositionStoresTheRectangleAndMovesTheDefaultFrame) {
  DeclareNumber(u8"横"_sj, 40);
  // The first operand is an expression, 40 + 10 = 50, so operands are evaluated and not just
  // parsed as digits.
  SetLines({u8"＃セリフ位置"_sj, u8"横＋１０"_sj, "200", "400", "240", u8"＃セリフ位置オフ"_sj});
  RunUntilWait(1);
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.serifu_X, 50);
  EXPECT_EQ(g.serifu_Y, 200);
  EXPECT_EQ(g.serifu_W, 400);
  EXPECT_EQ(g.serifu_H, 240);
  // One executed command took its four operand lines with it, so the current line goes from 0 to 5
  // although a single line was run.
  EXPECT_EQ(g.CurrentLine, 5);
  EXPECT_EQ(FrameAt(50, 200), Border());
  // The last pixel inside the rectangle: 50 + 400 - 1 = 449 and 200 + 240 - 1 = 439.
  EXPECT_EQ(FrameAt(449, 439), Border());
  EXPECT_EQ(FrameAt(52, 202), White());
  // The corner of the former rectangle, now outside the new one: the old outline has to be erased
  // when the frame moves.
  EXPECT_EQ(FrameAt(20, 360), White());
  RunUntilWait(1);
  EXPECT_EQ(g.serifu_X, 20);
  EXPECT_EQ(g.serifu_H, 100);
  EXPECT_EQ(FrameAt(20, 360), Border());
  EXPECT_EQ(FrameAt(50, 200), White());
}

TEST_F(DialogueWindowTest, AFramePictureReplacesTheFrameOnlyWhenItLoads) {
  DrawDefaultFrame();
  // A 640x480 picture: black with a red square.
  std::string bmp = "BM";
  // Appends the low n bytes of v, lowest first, as BMP header fields are stored.
  auto le = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  le(54 + 640 * 480 * 3, 4);
  le(0, 4);
  le(54, 4);
  le(40, 4);
  le(640, 4);
  le(480, 4);
  le(1, 2);
  le(24, 2);
  le(0, 4);
  le(640 * 480 * 3, 4);
  le(2835, 4);
  le(2835, 4);
  le(0, 4);
  le(0, 4);
  // A positive height in the header means rows run bottom up, so y counts down. A row is 640 * 3 =
  // 1920 bytes, a multiple of 4, and needs no padding.
  for (int y = 479; y >= 0; --y) {
    for (int x = 0; x < 640; ++x) {
      const bool red = x >= 100 && x < 200 && y >= 100 && y < 200;
      // Pixels are stored blue, green, red. The explicit length is needed because the literal
      // starts with zero bytes, which would otherwise end the string at once.
      bmp += red ? std::string("\x00\x00\xFF", 3) : std::string(3, '\x00');
    }
  }
  Put("waku.bmp", bmp);
  // The script names the picture "waku" while the file is waku.bmp; the extension comes from this
  // setting.
  std::snprintf(g.bm_kaku, sizeof g.bm_kaku, ".bmp");
  SetLines({u8"＃セリフ枠"_sj, "nothing", u8"＃セリフ枠"_sj, "waku", u8"＃セリフ枠"_sj, "nothing",
            u8"＃セリフ位置"_sj, "0", "0", "100", "100", u8"＃セリフ枠オフ"_sj});
  RunUntilWait(1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, std::string(u8"＃セリフ枠のファイル名が違います"_sj));
  EXPECT_EQ(Pages()[0].secondText, "nothing");
  EXPECT_EQ(FrameAt(20, 360), Border());  // the old frame stays
  EXPECT_EQ(g.MojiBack_f, 0);
  Click();
  RunUntilWait(1);
  EXPECT_EQ(g.MojiBack_f, 1);
  EXPECT_EQ(FrameAt(150, 150), RgbToPixel(255, 0, 0));
  EXPECT_EQ(FrameAt(20, 360), RgbToPixel(0, 0, 0));
  // The second bad name comes with a picture already loaded: the flag and the pixels must both
  // survive the failure.
  RunUntilWait(1);
  Click();
  EXPECT_EQ(g.MojiBack_f, 1);
  EXPECT_EQ(FrameAt(150, 150), RgbToPixel(255, 0, 0));
  // With a picture loaded a new rectangle keeps the picture; オフ brings the default frame.
  RunUntilWait(1);
  EXPECT_EQ(g.serifu_W, 100);
  EXPECT_EQ(FrameAt(150, 150), RgbToPixel(255, 0, 0));
  RunUntilWait(1);
  EXPECT_EQ(g.MojiBack_f, 0);
  // The default frame is drawn at the rectangle set just before, 0,0 with size 100x100, so (150,
  // 150) lies outside it and turns white where the picture was red.
  EXPECT_EQ(FrameAt(0, 0), Border());
  EXPECT_EQ(FrameAt(150, 150), White());
}

TEST_F(DialogueWindowTest, AllOffBringsBackTheDefaultRectangleAndFrame) {
  g.serifu_X = 0;
  g.serifu_Y = 0;
  g.MojiBack_f = 1;
  SetLines({u8"＃全画面オフ"_sj});
  RunUntilWait(1);
  EXPECT_EQ(g.MojiBack_f, 0);
  EXPECT_EQ(FrameAt(20, 360), Border());
  // The far corner of the default rectangle: 20 + 600 - 1 = 619 and 360 + 100 - 1 = 459.
  EXPECT_EQ(FrameAt(619, 459), Border());
  EXPECT_EQ(FrameAt(22, 362), White());
}

TEST_F(DialogueWindowTest, DefaultFrameOfAnyRectangleStaysInsideTheLayer) {
  // The first rows make x + width or y + height leave the range of int, the middle ones cross the
  // layer's edges, and one has negative sizes. They need only be drawn without harm; the pixels
  // checked afterwards belong to the last row, 3x3 at the origin.
  const int rects[][4] = {
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {-10, -10, 30, 30},
      {600, 400, 1000, 1000},
      {5, 5, INT_MIN, -3},
      {0, 0, 3, 3},
  };
  for (const auto& r : rects) {
    g.serifu_X = r[0];
    g.serifu_Y = r[1];
    g.serifu_W = r[2];
    g.serifu_H = r[3];
    DrawDefaultFrame();
  }
  EXPECT_EQ(FrameAt(0, 0), Border());
  EXPECT_EQ(FrameAt(2, 2), Border());  // a 3x3 rectangle has no inside
  EXPECT_EQ(FrameAt(3, 3), White());
}

TEST_F(DialogueWindowTest, OffHidesTheWindowAndBlocksShowItAgain) {
  g.hyo_moji = 1;
  g.seri_kesi = 1;
  SetLines({u8"＃セリフオフ"_sj, u8"＃セリフ"_sj, "a"});
  RunUntilWait(1);
  EXPECT_EQ(g.hyo_moji, 0);
  // Two lines run here, the block command and its first text; after them the window is shown and
  // the hidden flag is cleared.
  RunUntilWait(2);
  EXPECT_EQ(g.seri_kesi, 0);
  EXPECT_EQ(g.hyo_moji, 1);
}

TEST_F(DialogueWindowTest, NoticeBoxOverTheComposedFrame) {
  g.hyo_hai = 0;
  ShowNotice(400, "one", "two", "three", "four");
  const platform::Surface& back = BackBuffer();
  // The box is centred on the 640x480 screen: (640 - 400) / 2 = 120 and, with a height of 100 for
  // four texts, (480 - 100) / 2 = 190. Its last pixel is therefore (519, 289).
  EXPECT_EQ(back.Row(190)[120], RgbToPixel(0, 255, 0));
  EXPECT_EQ(back.Row(194)[124], White());
  EXPECT_EQ(back.Row(289)[519], RgbToPixel(0, 255, 0));
  EXPECT_EQ(back.Row(189)[120], RgbToPixel(0, 0, 0));
  ASSERT_EQ(mText.drawn.size(), 4u);
  // Texts start 10 pixels inside the box and follow every 20 pixels, so the fourth is at 200 + 3 *
  // 20 = 260.
  EXPECT_EQ(mText.drawn[0].x, 130);
  EXPECT_EQ(mText.drawn[0].y, 200);
  EXPECT_EQ(mText.drawn[3].y, 260);
  EXPECT_EQ(mText.drawn[0].height, 0);  // the back buffer's own font
  EXPECT_EQ(mText.drawn[0].style.r, 0);
  mText.drawn.clear();
  ShowNotice(300, "a", "b", "c");
  // With three texts the box is 80 high and starts at (480 - 80) / 2 = 200; a width of 300 puts
  // its left edge at 170.
  EXPECT_EQ(back.Row(200)[170], RgbToPixel(0, 255, 0));
  // This pixel lay inside the first, larger box. Black here shows that the frame is composed anew
  // before each notice, not drawn over the last one.
  EXPECT_EQ(back.Row(199)[170], RgbToPixel(0, 0, 0));
  EXPECT_EQ(mText.drawn.size(), 3u);
  // Extreme widths have no expected picture; the calls just have to return without writing outside
  // the back buffer.
  ShowNotice(INT_MIN, "a", "b", "c");
  ShowNotice(INT_MAX, "a", "b", "c");
}

}  // namespace
}  // namespace tsumugi::test
