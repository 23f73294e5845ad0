// Where composition meets the host: the waiting tick composes and presents the frame, or shows
// the colour map in its place; ＃マシンチェック composes its frames; ColorItemAt reads the colour
// map.
#include <cstdio>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "dispatch/interpreter.h"
#include "host/color_map.h"
#include "host/main_loop.h"
#include "host_fixture.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

class FrameCompositionTest : public HostTest {
 protected:
  // The layers must exist before they are filled. Red background and blue colour map let a single
  // pixel tell which of the two reached the screen.
  void SetUp() override {
    HostTest::SetUp();
    OpenDisplay();
    ASSERT_TRUE(CreateLayerSurfaces());
    ApplyColorKeys(255, 255, 255);
    FillRect(Layer(LayerSurface::Haikei), 0, 0, 640, 480, 200, 0, 0);
    FillRect(Layer(LayerSurface::ColorMap), 0, 0, 640, 480, 0, 0, 200);
  }

  // With nothing presented yet, the marker value makes the comparison fail instead of
  // dereferencing null.
  uint16_t Shown(int x, int y) const {
    const platform::Surface* frame = mPlatform.window.LastPresented();
    return frame == nullptr ? 0xDEAD : frame->Row(y)[x];
  }
};

TEST_F(FrameCompositionTest, WaitingTickComposesOrShowsTheColorMap) {
  LoadText("start.txt", "//a\n");
  g.CurrentLine = 1;  // at line 0 the tick would clear the click wait
  g.hyo_hai = 1;
  g.clk_mati = 1;
  FrameTick();
  EXPECT_EQ(Shown(10, 10), RgbToPixel(200, 0, 0));
  EXPECT_EQ(BackBuffer().Row(10)[10], RgbToPixel(200, 0, 0));

  // With the background flag now off, a fresh composition would lose the red. Red still in the
  // back buffer therefore shows that only the presented surface changed.
  g.ura_hyoujiF = 1;
  g.hyo_hai = 0;
  FrameTick();
  EXPECT_EQ(Shown(10, 10), RgbToPixel(0, 0, 200));
  // The frame itself was not composed again.
  EXPECT_EQ(BackBuffer().Row(10)[10], RgbToPixel(200, 0, 0));
}

TEST_F(FrameCompositionTest, MachineCheckComposesItsFramesWithWork1Black) {
  // Starting at -1 makes any result of 0 or more proof that the command stored its measurement
  // here.
  DeclareNumber(u8"速さ"_sj, -1);
  SetLines({u8"＃マシンチェック"_sj, u8"速さ"_sj});
  g.hyo_hai = 1;
  // Green beforehand, so a 0 pixel afterwards can only come from the command clearing the layer.
  FillRect(Layer(LayerSurface::Work1), 0, 0, 640, 480, 0, 200, 0);
  const int before = mPlatform.window.PresentCount();
  g.CurrentLine = 0;
  ExecuteLine();
  EXPECT_EQ(mPlatform.window.PresentCount() - before, 6);
  EXPECT_EQ(Shown(10, 10), RgbToPixel(200, 0, 0));
  EXPECT_EQ(Layer(LayerSurface::Work1).Row(10)[10], 0);
  EXPECT_GE(NumberValue(u8"速さ"_sj), 0);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(FrameCompositionTest, ColorItemAtNamesTheColorMapPixel) {
  FillRect(Layer(LayerSurface::ColorMap), 10, 10, 1, 1, 255, 0, 0);
  FillRect(Layer(LayerSurface::ColorMap), 20, 10, 1, 1, 128, 128, 128);
  std::snprintf(g.G_SenIro[1], sizeof g.G_SenIro[1], "%s", u8"青"_sj);
  std::snprintf(g.G_SenIro[2], sizeof g.G_SenIro[2], "%s", u8"赤"_sj);
  std::snprintf(g.G_SenIro[3], sizeof g.G_SenIro[3], "%s", u8"赤"_sj);
  struct Case {
    int x, y, items, item;
  };
  // Red matches items 2 and 3, and the lower one wins; with one item only blue is compared, giving
  // -1. The untouched map at (0, 0) has blue 200, above 170, so it is item 1. Grey is in no item.
  const Case cases[] = {
      {10, 10, 3, 2}, {10, 10, 1, -1}, {0, 0, 3, 1}, {20, 10, 3, -1}, {10, 10, 100000, 2},
  };
  for (const Case& c : cases) {
    g.sentaku_Max = c.items;
    EXPECT_EQ(ColorItemAt(c.x, c.y), c.item) << c.x << "," << c.y << " of " << c.items;
  }
  // The lookup also leaves the pixel's channels in the globals. Red must read 255, although a
  // 5-bit channel merely shifted up would give 248.
  ColorItemAt(10, 10);
  EXPECT_EQ(g.G_r, 255);
  EXPECT_EQ(g.G_g, 0);
  EXPECT_EQ(g.G_b, 0);
}

}  // namespace
}  // namespace tsumugi::test
