// The pixel format and RgbToPixel, the primitives of the layers (fills, bitmap placement, the
// wrapped window, clipped origins, reading a pixel back) and the command ＃マスクＲＧＢ.
#include "base/pixels.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/pixel_format.h"
#include "dispatch/interpreter.h"
#include "gfx/mask_color_command.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/headless_test.h"

namespace tsumugi::test {
namespace {

TEST(PixelFormat, ShiftsAndMaximaComeFromTheMasks) {
  const PixelFormat f = MakePixelFormat(0xF800, 0x07E0, 0x001F);
  EXPECT_EQ(f.RedShift, 11);
  EXPECT_EQ(f.GreenShift, 5);
  EXPECT_EQ(f.BlueShift, 0);
  EXPECT_EQ(f.RedMax, 31u);
  EXPECT_EQ(f.GreenMax, 63u);
  EXPECT_EQ(f.BlueMax, 31u);
  const PixelFormat bgr = MakePixelFormat(0x001F, 0x03E0, 0x7C00);
  EXPECT_EQ(bgr.BlueShift, 10);
  EXPECT_EQ(bgr.GreenMax, 31u);
}

TEST(PixelFormat, RgbToPixelKeepsTheTopBitsOfEachChannel) {
  const PixelFormat f565 = MakePixelFormat(0xF800, 0x07E0, 0x001F);
  const PixelFormat f555 = MakePixelFormat(0x7C00, 0x03E0, 0x001F);
  const PixelFormat f888 = MakePixelFormat(0xFF0000, 0x00FF00, 0x0000FF);
  struct Case {
    const PixelFormat* format;
    int r, g, b;
    uint32_t pixel;
  } const cases[] = {
      {&f565, 255, 255, 255, 0xFFFF},
      {&f565, 247, 247, 247, (30u << 11) | (61u << 5) | 30u},  // stays visible on white keys
      {&f565, 300, 0, 0, 0xF800},                              // above 254: 255
      {&f565, -1, 0, 0, 0xF800},                               // negative: 255 as well
      {&f565, 0, 0x84, 0x0F, (0x21u << 5) | 0x01u},
      {&f555, 255, 0, 8, 0x7C01},
      {&f555, 0, 255, 0, 0x03E0},
      {&f888, 0x12, 0x34, 0x56, 0x123456},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RgbToPixel(*c.format, c.r, c.g, c.b), c.pixel) << c.r << "," << c.g << "," << c.b;
  }
  EXPECT_EQ(RgbToPixel(300, 0, 0), RgbToPixel(255, 0, 0));
  EXPECT_NE(RgbToPixel(247, 247, 247), RgbToPixel(255, 255, 255));
}

TEST(ClipOrigin, ClampsAndMovesIntoTheSourceEdge) {
  struct Case {
    int x, y;
    LayerOrigin want;
  } const cases[] = {
      {0, 0, {0, 0, 0, 0}},
      {-100, 20, {100, 0, 0, 20}},   // drawn from source x 100 to 640 at 0
      {700, 500, {0, 0, 639, 479}},  // clamped: one column and row drawn
      {640, 480, {0, 0, 640, 480}},  // not clamped: nothing drawn
      {50, -30, {0, 30, 50, 0}},
      {INT_MIN, INT_MIN, {640, 480, 0, 0}},
  };
  for (const Case& c : cases) {
    const LayerOrigin o = ClipOrigin(c.x, c.y);
    EXPECT_EQ(o.srcLeft, c.want.srcLeft) << c.x;
    EXPECT_EQ(o.srcTop, c.want.srcTop) << c.y;
    EXPECT_EQ(o.dstX, c.want.dstX) << c.x;
    EXPECT_EQ(o.dstY, c.want.dstY) << c.y;
  }
}

class PixelsTest : public HeadlessTest {};

TEST_F(PixelsTest, FillRectIsCutAtTheEdgesAndClearToWhiteFillsAll) {
  platform::Surface s(8, 4);
  FillRect(s, 6, 2, 10, 10, 255, 0, 0);
  EXPECT_EQ(s.Row(3)[7], RgbToPixel(255, 0, 0));
  EXPECT_EQ(s.Row(1)[7], 0);
  EXPECT_EQ(s.Row(2)[5], 0);
  FillRect(s, INT_MAX - 1, 0, INT_MAX, 4, 255, 255, 255);  // no overflow, nothing inside
  FillRect(s, -5, -5, INT_MAX, 6, 0, 0, 255);
  EXPECT_EQ(s.Row(0)[7], RgbToPixel(0, 0, 255));
  EXPECT_EQ(s.Row(1)[0], 0);
  ClearToWhite(s);
  for (int i = 0; i < 32; ++i) ASSERT_EQ(s.Pixels()[i], 0xFFFF);
}

TEST_F(PixelsTest, DrawBitmapAtFillsWithTheMaskColourAndCopiesUnkeyed) {
  SetMaskColor({0, 255, 0});
  platform::Surface layer(640, 480);
  platform::Surface bitmap(100, 50);
  bitmap.FillAll(RgbToPixel(255, 0, 0));
  bitmap.Row(0)[0] = 0;
  bitmap.SetColorKey(0);  // unkeyed: the key colour is copied too
  DrawBitmapAt(layer, bitmap, 600, -10);
  EXPECT_EQ(layer.Row(0)[600], RgbToPixel(255, 0, 0));
  EXPECT_EQ(layer.Row(39)[639], RgbToPixel(255, 0, 0));
  EXPECT_EQ(layer.Row(40)[600], MaskPixel());
  EXPECT_EQ(layer.Row(0)[599], MaskPixel());
  DrawBitmapAt(layer, bitmap, 0, 0);
  EXPECT_EQ(layer.Row(0)[0], 0);
}

TEST_F(PixelsTest, DrawBitmapWrappedShowsTheWindowAroundTheEdges) {
  // A bitmap of 900x600 whose pixels tell their own column (and whether they are in row 0).
  const int width = 900;
  const int height = 600;
  platform::Surface bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.Row(y)[x] = static_cast<uint16_t>(x + (y == 0) * 1000);
  }
  platform::Surface layer(640, 480);
  DrawBitmapWrapped(layer, bitmap, width - 100, height - 10, width, height);
  // The last 100 columns, then the first 540; the last 10 rows, then the first 470.
  EXPECT_EQ(layer.Row(5)[0], width - 100);
  EXPECT_EQ(layer.Row(5)[99], width - 1);
  EXPECT_EQ(layer.Row(5)[100], 0);
  EXPECT_EQ(layer.Row(5)[639], 539);
  EXPECT_EQ(layer.Row(10)[0], width - 100 + 1000);  // row 10 of the layer is the bitmap's row 0
  EXPECT_EQ(layer.Row(10)[100], 1000);
  EXPECT_EQ(layer.Row(479)[639], 539);
  DrawBitmapWrapped(layer, bitmap, 0, 0, width, height);
  EXPECT_EQ(layer.Row(0)[639], 639 + 1000);
}

TEST_F(PixelsTest, ReadPixelRgbScalesEachChannelAndReadsNothingOutside) {
  platform::Surface s(640, 480);
  s.Row(479)[639] = RgbToPixel(255, 128, 8);
  ReadPixelRgb(s, 639, 479);
  EXPECT_EQ(g.G_r, 255);
  EXPECT_EQ(g.G_g, 32 * 255 / 63);
  EXPECT_EQ(g.G_b, 8);
  // The original read past the row end at x = 640; outside, the last colour stays.
  for (const auto& [x, y] : {std::pair{640, 0}, {0, 480}, {-1, 5}, {3, -1}, {INT_MAX, INT_MAX}}) {
    ReadPixelRgb(s, x, y);
    EXPECT_EQ(g.G_r, 255) << x << "," << y;
    EXPECT_EQ(g.G_g, 129) << x << "," << y;
  }
}

class MaskColorCommandTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(CreateLayerSurfaces());
    ApplyColorKeys(255, 255, 255);
  }
  void TearDown() override {
    ReleaseLayerSurfaces();
    HeadlessTest::TearDown();
  }
  void Run(const std::vector<std::string>& lines) {
    SetLines(lines);
    g.CurrentLine = 0;
    ExecuteLine();
  }
};

TEST_F(MaskColorCommandTest, ValuesAreLimitedAndBecomeTheKeys) {
  Run({u8"＃マスクＲＧＢ"_sj, "-5", "300", "0"});
  EXPECT_EQ(MaskColor().r, 0);
  EXPECT_EQ(MaskColor().g, 255);
  EXPECT_EQ(MaskColor().b, 0);
  EXPECT_EQ(g.CurrentLine, 3);
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(Layer(LayerSurface::Haikei).ColorKey(), RgbToPixel(0, 255, 0));
  EXPECT_EQ(Layer(LayerSurface::Kakushi).ColorKey(), RgbToPixel(0, 255, 0));
  EXPECT_EQ(Layer(LayerSurface::Moji).ColorKey(), RgbToPixel(255, 255, 255));
  EXPECT_EQ(Layer(LayerSurface::MaskStage).ColorKey(), 0);
  EXPECT_FALSE(Layer(LayerSurface::SenBar).HasColorKey());
}

TEST_F(MaskColorCommandTest, RegressionBadExpressionStoresNoneOfTheValues) {
  // The original stored the values read before the bad one but left the keys: the layers' old
  // mask fills turned opaque. Now all three are stored or none.
  DeclareNumber("R", 10);
  for (const int bad : {1, 2, 3}) {
    Pages().clear();
    std::vector<std::string> lines = {u8"＃マスクＲＧＢ"_sj, "R", "20", "30"};
    lines[bad] = "R/0";
    Run(lines);
    EXPECT_EQ(MaskColor().r, 255) << bad;
    EXPECT_EQ(MaskColor().g, 255) << bad;
    EXPECT_EQ(MaskColor().b, 255) << bad;
    EXPECT_EQ(Layer(LayerSurface::Haikei).ColorKey(), 0xFFFF) << bad;
    EXPECT_EQ(g.CurrentLine, bad);
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].message, u8"ERR:０で割っています"_sj);
    EXPECT_EQ(Pages()[0].secondText, "R/0");
  }
}

}  // namespace
}  // namespace tsumugi::test
