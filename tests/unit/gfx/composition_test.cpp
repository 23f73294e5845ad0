// Frame composition: the layer order, the person offset and animation frames, translucent
// layers, the window backgrounds, the choice highlight in both layouts, the click mark, the
// fade, the colour map of the hidden screens, damaged state, and golden frames of the usual
// stack and of the windows.
#include "gfx/composition.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "base/back_buffer.h"
#include "base/pixels.h"
#include "compose_fixture.h"
#include "gfx/blends.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

// 248 is 31 * 8 and 252 is 63 * 4, the top steps of a 5-bit and a 6-bit channel, so these colours
// fit a 5-6-5 pixel without dropping low bits.
constexpr Color kRed{248, 0, 0};
constexpr Color kGreen{0, 252, 0};
constexpr Color kBlue{0, 0, 248};
constexpr Color kGrey{128, 128, 128};
constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};

// A layer full of pixels that are neither the mask colour (white) nor black, different from
// column to column and row to row, so that a pixel shows where it came from.
void FillDistinct(LayerSurface layer, uint32_t seed) {
  platform::Surface& s = Layer(layer);
  uint32_t state = seed;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      // The generator relies on unsigned wrap-around and starts from the seed alone, so a layer's
      // content is the same on every run and differs between seeds.
      state = state * 214013u + 2531011u;
      // Clearing bit 15 rules out white (0xFFFF) and setting bit 10 rules out black (0), so a
      // probe can never mistake a layer pixel for a transparent or an empty one.
      uint16_t p = static_cast<uint16_t>(((state >> 16) & 0x7FFF) | 0x0400);
      s.Row(y)[x] = p;
    }
  }
}

class CompositionTest : public ComposeTest {};

TEST_F(CompositionTest, BackgroundIsTheKeyedPictureOverTheMaskFillOrBlack) {
  Paint(LayerSurface::Haikei, 0, 0, 10, 10, kRed);
  struct Case {
    int visible, wipe;
    Color mask;
    uint16_t painted, unpainted;
  };
  // The wipe rows show that the shift of 10 goes whichever way stays in range: 255 drops to 245,
  // while 5 rises to 15. With the layer hidden neither the picture nor the fill appears, only
  // black.
  const Case cases[] = {
      {0, 0, kWhite, Px(kBlack), Px(kBlack)},
      {1, 0, kWhite, Px(kRed), Px(kWhite)},
      // While a wipe runs, the fill's blue is moved away from the mask colour by 10.
      {1, 1, kWhite, Px(kRed), Px({255, 255, 245})},
      {1, 1, {0, 64, 5}, Px(kRed), Px({0, 64, 15})},
  };
  for (const Case& c : cases) {
    SetMaskColor({c.mask.r, c.mask.g, c.mask.b});
    // The mask colour and the layers' keys are set together, because the unpainted part of the
    // picture is transparent only while its pixels equal the key.
    ApplyColorKeys(c.mask.r, c.mask.g, c.mask.b);
    // This repaints x 10 to 639 and y 10 to 479 in the case's mask colour, which leaves the red
    // corner for the probe at (5, 5) and replaces the previous case's mask under the probe at
    // (100, 100).
    Paint(LayerSurface::Haikei, 10, 10, 630, 470, c.mask);
    g.hyo_hai = c.visible;
    g.wipu_f = c.wipe;
    ASSERT_EQ(ComposeFrame(0), 1);
    EXPECT_EQ(At(5, 5), c.painted) << c.visible << c.wipe;
    EXPECT_EQ(At(100, 100), c.unpainted) << c.visible << c.wipe;
  }
}

// Every layer holds a pixel at (50, 50); peeling them off from the top shows each in turn.
TEST_F(CompositionTest, LayersStackInTheirOrder) {
  struct Layered {
    LayerSurface surface;
    int* flag;
    Color colour;
  };
  // The two strips are placed by their BX and BY, so frame 1's top-left pixel lands on the shared
  // probe at (50, 50).
  g.BuAni_1_NO = 1;
  g.BuAni_1_BX = 50;
  g.BuAni_1_BY = 50;
  g.BuAni_3_NO = 1;
  g.BuAni_3_BX = 50;
  g.BuAni_3_BY = 50;
  // The entries must run from the bottom layer to the top one, since the loop below peels them
  // from the end. Each has its own shade, so a swapped pair shows up as the wrong colour.
  const Layered layers[] = {
      {LayerSurface::Haikei, &g.hyo_hai, {8, 8, 8}},
      {LayerSurface::BuAniStrip1, &g.hyo_BuAni_1, {16, 16, 16}},
      {LayerSurface::CharData, &g.hyo_char, {32, 32, 32}},
      {LayerSurface::BuAniStrip3, &g.hyo_BuAni_3, {48, 48, 48}},
      {LayerSurface::Zenkei, &g.hyo_zen, {64, 64, 64}},
      {LayerSurface::Work2, &g.G_Sen_Benri2, {80, 80, 80}},
      {LayerSurface::GamenBun, &g.hyo_gamenBun, {96, 96, 96}},
  };
  for (const Layered& l : layers) {
    // A strip pixel is painted at (0, 0) of its first frame and moved by the layer's position; the
    // other layers use screen coordinates directly.
    const bool strip =
        l.surface == LayerSurface::BuAniStrip1 || l.surface == LayerSurface::BuAniStrip3;
    Paint(l.surface, strip ? 0 : 50, strip ? 0 : 50, 1, 1, l.colour);
    *l.flag = 1;
  }
  // Each pass checks the topmost visible layer and then switches it off, so the next pass sees the
  // one below. The order of check and switch matters.
  for (int top = static_cast<int>(std::size(layers)) - 1; top >= 0; --top) {
    ComposeFrame(0);
    EXPECT_EQ(At(50, 50), Px(layers[top].colour)) << "top layer " << top;
    *layers[top].flag = 0;
  }
  ComposeFrame(0);
  EXPECT_EQ(At(50, 50), Px(kBlack));
}

TEST_F(CompositionTest, PersonOffsetAndAnimationFrames) {
  // Each picture gets its own seed, so drawing the right position from the wrong animation layer
  // still fails.
  FillDistinct(LayerSurface::CharData, 1);
  FillDistinct(LayerSurface::CharData1, 2);
  FillDistinct(LayerSurface::CharData2, 3);
  FillDistinct(LayerSurface::CharData3, 4);
  struct Probe {
    int x, y;    // back buffer
    int sx, sy;  // source pixel, or sx -1: the black background
  };
  struct Case {
    int x, y, frame;
    std::vector<Probe> probes;
  };
  // For x = -100 the source begins at column 100: screen column 539 shows source column 639 and
  // column 540 is already background. For y = 400 only source rows 0 to 79 fit. With x = 50 and
  // frame 2 the source is cut to columns 0 to 589 as for frame 0, but drawn from column 0, so the
  // gap is on the right. INT_MIN is included because negating it overflows an int.
  const Case cases[] = {
      // Moved left: the left 100 columns are cut, the picture starts at the left edge.
      {-100, 0, 0, {{0, 10, 100, 10}, {539, 10, 639, 10}, {540, 10, -1, 0}}},
      // Moved right: the right 50 columns are cut.
      {50, 0, 0, {{49, 10, -1, 0}, {50, 10, 0, 10}, {639, 10, 589, 10}}},
      {0, -30, 0, {{5, 0, 5, 30}, {5, 449, 5, 479}, {5, 450, -1, 0}}},
      {0, 400, 0, {{5, 399, -1, 0}, {5, 400, 5, 0}, {5, 479, 5, 79}}},
      // Past the right edge the position stops at 639: one column shows.
      {700, 0, 0, {{638, 0, -1, 0}, {639, 0, 0, 0}}},
      {-640, 0, 0, {{0, 0, -1, 0}, {639, 479, -1, 0}}},
      {INT_MIN, INT_MIN, 0, {{0, 0, -1, 0}}},
      // Animation frames stay at (0, 0); only the clipped source applies.
      {50, 0, 2, {{0, 10, 0, 10}, {589, 10, 589, 10}, {590, 10, -1, 0}}},
      {-100, 0, 1, {{0, 10, 100, 10}, {540, 10, -1, 0}}},
      {0, 0, 3, {{320, 240, 320, 240}}},
      {0, 0, 4, {{320, 240, -1, 0}}},
      {0, 0, -1, {{320, 240, -1, 0}}},
  };
  g.hyo_char = 1;
  for (const Case& c : cases) {
    g.jin_iti_henkouX = c.x;
    g.jin_iti_henkouY = c.y;
    g.ani_NO = c.frame;
    ComposeFrame(0);
    // Frames 4 and -1 also end up at CharData3 here, but their probes have sx = -1, so that layer
    // is never read for them.
    const LayerSurface source = c.frame == 0   ? LayerSurface::CharData
                                : c.frame == 1 ? LayerSurface::CharData1
                                : c.frame == 2 ? LayerSurface::CharData2
                                               : LayerSurface::CharData3;
    for (const Probe& p : c.probes) {
      const uint16_t expected = p.sx < 0 ? Px(kBlack) : LayerAt(source, p.sx, p.sy);
      EXPECT_EQ(At(p.x, p.y), expected)
          << "offset " << c.x << "," << c.y << " frame " << c.frame << " at " << p.x << "," << p.y;
    }
  }
}

// Each translucent layer is staged in Work1 and blended: half of full red over black is red
// 15 of 31; the mask-coloured parts stay transparent; opacities whose level is outside 1..32
// draw nothing.
TEST_F(CompositionTest, TranslucentLayersBlendOverTheFrame) {
  // The person layer and the third strip share one flag and one opacity, Arufa02; the other two
  // layers have their own pairs.
  struct Step {
    LayerSurface surface;
    int* visible;
    int* translucent;
    int* opacity;
  };
  g.BuAni_3_NO = 1;
  g.BuAni_3_BX = 200;
  g.BuAni_3_BY = 200;
  const Step steps[] = {
      {LayerSurface::CharData, &g.hyo_char, &g.Arufa02_F, &g.Arufa02},
      {LayerSurface::BuAniStrip3, &g.hyo_BuAni_3, &g.Arufa02_F, &g.Arufa02},
      {LayerSurface::Zenkei, &g.hyo_zen, &g.Arufa03_F, &g.Arufa03},
      {LayerSurface::GamenBun, &g.hyo_gamenBun, &g.Arufa04_F, &g.Arufa04},
  };
  struct Level {
    int opacity;
    uint16_t red;
  };
  // Red 15 in the top five bits is 15 << 11 = 0x7800. Opacity 100 must give the source colour
  // exactly, and the last three entries are the ones whose level is out of range.
  const Level levels[] = {{50, 0x7800}, {100, Px(kRed)}, {1, 0}, {150, 0}, {-5, 0}};
  // Each step ends with its layer hidden again, otherwise its red square would lie under the next
  // layer's and hide a blend that draws nothing.
  for (const Step& s : steps) {
    const bool strip = s.surface == LayerSurface::BuAniStrip3;
    ClearToMask(s.surface);
    // The red square covers 200 to 209 on screen for both kinds of layer, so (205, 205) is inside
    // it and (215, 205) is on the mask-coloured part.
    Paint(s.surface, strip ? 0 : 200, strip ? 0 : 200, 10, 10, kRed);
    *s.visible = 1;
    *s.translucent = 1;
    for (const Level& l : levels) {
      *s.opacity = l.opacity;
      ComposeFrame(0);
      EXPECT_EQ(At(205, 205), l.red) << static_cast<int>(s.surface) << " at " << l.opacity;
      EXPECT_EQ(At(215, 205), Px(kBlack)) << static_cast<int>(s.surface);
    }
    // Opaque again without the flag.
    *s.translucent = 0;
    // The opacity is still -5 from the last level, so a red pixel here also shows that the opacity
    // is ignored once the flag is off.
    ComposeFrame(0);
    EXPECT_EQ(At(205, 205), Px(kRed));
    *s.visible = 0;
  }
}

// The darkening behind full-screen text falls on the frame below the front-most layer, only
// with translucency allowed, and not while the layer is hidden.
TEST_F(CompositionTest, FrontMostBackdropDarkensTheFrameBelow) {
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, kGrey);
  ClearToMask(LayerSurface::GamenBun);
  Paint(LayerSurface::GamenBun, 0, 0, 10, 10, kBlue);
  // The expected shade comes from running DarkenRect at level 3 on a separate grey surface, so the
  // test pins where and when the darkening happens, not the blend's arithmetic.
  platform::Surface darkened(640, 480);
  darkened.FillAll(Px(kGrey));
  DarkenRect(darkened, 0, 0, 640, 480, 3);
  const uint16_t dark = darkened.Row(0)[100];
  // If darkening left grey unchanged, the cases with and without it could not be told apart, so
  // the test stops here.
  ASSERT_NE(dark, Px(kGrey));
  struct Case {
    int visible, back, translucency, hidden;
    uint16_t below, picture;
  };
  // In the fourth case bun_kesi removes the blue picture as well as the darkening; in the second
  // and third only the darkening goes and the picture stays.
  const Case cases[] = {
      {1, 1, 1, 0, dark, Px(kBlue)},      {1, 0, 1, 0, Px(kGrey), Px(kBlue)},
      {1, 1, 0, 0, Px(kGrey), Px(kBlue)}, {1, 1, 1, 1, Px(kGrey), Px(kGrey)},
      {0, 1, 1, 0, Px(kGrey), Px(kGrey)},
  };
  g.hyo_hai = 1;
  for (const Case& c : cases) {
    g.hyo_gamenBun = c.visible;
    g.gamenBun_back = c.back;
    g.hyo_hantou = c.translucency;
    g.bun_kesi = c.hidden;
    ComposeFrame(0);
    EXPECT_EQ(At(100, 100), c.below) << c.visible << c.back << c.translucency << c.hidden;
    EXPECT_EQ(At(5, 5), c.picture) << c.visible << c.back << c.translucency << c.hidden;
  }
}

enum class Backdrop { kNone, kDarken, kLighten, kWhite, kBlack };

uint16_t AfterBackdrop(uint16_t pixel, Backdrop op, int level) {
  // Two pixels are the smallest surface for blends that work on pairs, and the left one is
  // returned to match the probes. The solid operations ignore the level.
  platform::Surface s(2, 1);
  s.FillAll(pixel);
  switch (op) {
    case Backdrop::kNone:
      break;
    case Backdrop::kDarken:
      DarkenRect(s, 0, 0, 2, 1, level);
      break;
    case Backdrop::kLighten:
      LightenRect(s, 0, 0, 2, 1, level);
      break;
    case Backdrop::kWhite:
      s.FillAll(RgbToPixel(255, 255, 255));
      break;
    case Backdrop::kBlack:
      s.FillAll(0);
      break;
  }
  return s.Row(0)[0];
}

// The dialogue window's and the variable display's backgrounds: translucent at their level,
// solid for level 0 (純) or without translucency, none when switched off.
TEST_F(CompositionTest, WindowBackgroundsFollowTheirSettings) {
  struct Case {
    int on, white, level, translucency;
    Backdrop op;
  };
  // The sixth and seventh cases keep level 2 but switch translucency off, which must give the same
  // solid colour as level 0. The last one leaves the ground untouched even though level and
  // translucency are set.
  const Case cases[] = {
      {1, 0, 2, 1, Backdrop::kDarken},  {1, 0, 1, 1, Backdrop::kDarken},
      {1, 1, 3, 1, Backdrop::kLighten}, {1, 1, 0, 1, Backdrop::kWhite},
      {1, 0, 0, 1, Backdrop::kBlack},   {1, 1, 2, 0, Backdrop::kWhite},
      {1, 0, 2, 0, Backdrop::kBlack},   {0, 0, 2, 1, Backdrop::kNone},
  };
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, {200, 100, 48});
  const uint16_t ground = Px({200, 100, 48});
  g.hyo_hai = 1;
  // The width is 100 and, with hen_yohaku at 10, the height is 2 * (10 + 10 * 2) = 60, so from
  // (20, 20) the window covers x 20 to 119 and y 20 to 79.
  g.hen_haba_Max = 100;
  g.hen_hyou_Max = 2;
  for (const Case& c : cases) {
    g.hyo_hantou = c.translucency;
    // The two windows are shown one after the other, so each backdrop is judged alone and a
    // setting read from the wrong window's fields is noticed.
    g.hyo_moji = 1;
    g.hyo_para = 0;
    g.serifu_han_s = c.on;
    g.serifu_han_col = c.white;
    g.serifu_han_kosa = c.level;
    ComposeFrame(0);
    EXPECT_EQ(At(30, 370), AfterBackdrop(ground, c.op, c.level))
        << "dialogue " << c.on << c.white << c.level << c.translucency;
    EXPECT_EQ(At(30, 300), ground);

    g.hyo_moji = 0;
    g.hyo_para = 1;
    g.henhyo_han_S = c.on;
    g.henhyo_han_col = c.white;
    g.henhyo_han_kosa = c.level;
    ComposeFrame(0);
    EXPECT_EQ(At(30, 30), AfterBackdrop(ground, c.op, c.level))
        << "variables " << c.on << c.white << c.level << c.translucency;
    // hen_hyou_W = hen_haba_Max, hen_hyou_H = 2 * (hen_yohaku + 10 * hen_hyou_Max). The probes
    // are the left pixels of the pairs the blends work on.
    EXPECT_EQ(At(20 + 98, 20 + 59), AfterBackdrop(ground, c.op, c.level));
    EXPECT_EQ(At(20 + 100, 20), ground);
    EXPECT_EQ(At(20, 20 + 60), ground);
  }
}

TEST_F(CompositionTest, DialogueWindowShowsItsTextAndFrameUnlessHidden) {
  // The text layer is painted larger than the window on purpose, so the probes just past the
  // window's edge would turn blue if the copy were not cut.
  Paint(LayerSurface::Moji, 0, 0, 640, 240, {0, 0, 96});
  // The frame layer is not moved with the window: its pixel (0, 0) is expected at screen (0, 0),
  // while the text's (0, 0) is expected at (20, 360).
  Paint(LayerSurface::MojiBack, 0, 0, 4, 4, kGreen);
  g.serifu_han_s = 0;
  struct Case {
    int visible, hiddenByPlayer, sharesChoice, choiceOpen;
    bool shown;
  };
  // Sharing the window or an open choice alone leaves the dialogue visible; only both together
  // hide its text.
  const Case cases[] = {
      {1, 0, 0, 0, true}, {0, 0, 0, 0, false}, {1, 1, 0, 0, false},
      {1, 0, 1, 0, true}, {1, 0, 0, 1, true},  {1, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    g.hyo_moji = c.visible;
    g.seri_kesi = c.hiddenByPlayer;
    g.sen_serifu_kenyou_F = c.sharesChoice;
    g.sentaku_s = c.choiceOpen;
    // ComposeFrame writes the choice window's size back into the state, so the zeros are set again
    // for each case.
    g.sentaku_haba = 0;
    g.sentaku_takasa = 0;
    ComposeFrame(0);
    const uint16_t text = c.shown ? Px({0, 0, 96}) : Px(kBlack);
    EXPECT_EQ(At(20, 360), text) << c.visible << c.hiddenByPlayer << c.sharesChoice << c.choiceOpen;
    // The text layer is cut to the window's width and height.
    EXPECT_EQ(At(619, 459), text);
    EXPECT_EQ(At(620, 459), Px(kBlack));
    EXPECT_EQ(At(619, 460), Px(kBlack));
    // In the case where the choice takes over the shared window only the text is checked, not the
    // frame layer.
    if (!c.sharesChoice || !c.choiceOpen) {
      EXPECT_EQ(At(0, 0), c.shown ? Px(kGreen) : Px(kBlack));
    }
  }
}

// The bar under the item the mouse is on: one column in the list layout; up to three columns
// of senta27_retu rows when there are more than nine items.
TEST_F(CompositionTest, ChoiceHighlightInBothLayouts) {
  // The painted bar is larger than any expected highlight, so the red area measures how much the
  // composition copies, not how much was painted.
  Paint(LayerSurface::SenBar, 0, 0, 600, 50, kRed);
  struct Case {
    int items, result, rows;
    int x, y, width;  // width 0: no bar anywhere
  };
  // Items count from 1 and rows are 20 pixels apart: item 2 of the list is at y = 203 + 20 = 223.
  // In columns of 9 rows, item 10 has index 9, so it is in column 9 / 9 = 1, row 0, at x = 103 +
  // 165 = 268. Item 19 is in column 2 at 103 + 330 = 433. With 4 rows item 5 already starts the
  // second column. Item 0 means that the mouse is on none.
  const Case cases[] = {
      {3, 1, 9, 103, 203, 394},   {3, 2, 9, 103, 223, 394},   {3, 0, 9, 0, 0, 0},
      {12, 1, 9, 103, 203, 160},  {12, 9, 9, 103, 363, 160},  {12, 10, 9, 268, 203, 160},
      {12, 18, 9, 268, 363, 160}, {27, 19, 9, 433, 203, 160}, {12, 5, 4, 268, 203, 160},
  };
  g.sentaku_s = 1;
  for (const Case& c : cases) {
    g.sentaku_Max = c.items;
    g.result = c.result;
    g.senta27_retu = c.rows;
    ComposeFrame(0);
    // The whole frame is counted because the two corner probes alone would miss a second bar
    // elsewhere. A column bar must give exactly 160 * 20 = 3200 red pixels.
    int red = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) red += At(x, y) == Px(kRed) ? 1 : 0;
    }
    if (c.width == 0) {
      EXPECT_EQ(red, 0) << c.items << " items, item " << c.result << ", rows " << c.rows;
      continue;
    }
    EXPECT_EQ(red, c.width * 20) << c.items << " items, item " << c.result << ", rows " << c.rows;
    EXPECT_EQ(At(c.x, c.y), Px(kRed)) << c.items << " " << c.result;
    EXPECT_EQ(At(c.x + c.width - 1, c.y + 19), Px(kRed)) << c.items << " " << c.result;
  }
}

// Regression: the column layout divides by the row count, which only a damaged state sets to
// 0; such a frame has no highlight bar and the rest of the window is drawn.
TEST_F(CompositionTest, ChoiceHighlightWithZeroRowsDrawsNothing) {
  Paint(LayerSurface::SenBar, 0, 0, 600, 50, kRed);
  Paint(LayerSurface::SenText, 0, 0, 1, 1, kGreen);
  g.sentaku_s = 1;
  // More than nine items are needed here, since the list layout does not use the row count.
  g.sentaku_Max = 12;
  g.senta27_retu = 0;
  for (int item : {1, 5, 12}) {
    g.result = item;
    ASSERT_EQ(ComposeFrame(0), 1);
    // ASSERT ends the test at the first red pixel instead of reporting a failure for every pixel
    // of a bar.
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x)
        ASSERT_NE(At(x, y), Px(kRed)) << item << " at " << x << "," << y;
    }
    // The window's text pixel still has to arrive at its origin (100, 200), so skipping the bar
    // must not skip the rest of the window.
    EXPECT_EQ(At(100, 200), Px(kGreen));
  }
}

TEST_F(CompositionTest, ChoiceWindowSizeIsCutAtTheEdgesAndStoredBack) {
  g.sentaku_s = 1;
  struct Case {
    int x, y, width, height, fixed, fixedWidth, fixedHeight;
    int storedWidth, storedHeight;
  };
  // The second window would reach 300 + 400 = 700 and 400 + 100 = 500, so it is cut to 640 - 300 =
  // 340 and 480 - 400 = 80. The third has the same input, but the fixed size replaces it.
  const Case cases[] = {
      {100, 200, 400, 100, 0, 0, 0, 400, 100},
      {300, 400, 400, 100, 0, 0, 0, 340, 80},
      {300, 400, 400, 100, 1, 250, 60, 250, 60},
  };
  for (const Case& c : cases) {
    // All inputs are assigned again for each case, because the previous frame has overwritten the
    // width and height.
    g.sentaku_x = c.x;
    g.sentaku_y = c.y;
    g.sentaku_haba = c.width;
    g.sentaku_takasa = c.height;
    g.senntaku_fix_F = c.fixed;
    g.sentaku_haba_fix = c.fixedWidth;
    g.sentaku_takasa_fix = c.fixedHeight;
    ComposeFrame(0);
    EXPECT_EQ(g.sentaku_haba, c.storedWidth);
    EXPECT_EQ(g.sentaku_takasa, c.storedHeight);
  }
}

TEST_F(CompositionTest, ClickMarkShowsItsFrameUnlessTheWaitingCursorIsOn) {
  ClearToMask(LayerSurface::KleStrip);
  // The three squares sit at the left edges of frames 210 pixels apart, so an error in the frame
  // offset shows a wrong colour or nothing.
  Paint(LayerSurface::KleStrip, 0, 0, 80, 80, kRed);
  Paint(LayerSurface::KleStrip, 210, 0, 80, 80, kGreen);
  Paint(LayerSurface::KleStrip, 420, 0, 80, 80, kBlue);
  g.hyo_Kle_M = 1;
  const Color frames[] = {kRed, kGreen, kBlue};
  for (int n = 1; n <= 3; ++n) {
    g.Kle_M_NO = n;
    ComposeFrame(0);
    // Kle_M_X is an output of the composition: frames 1, 2 and 3 start at 0, 210 and 420 in the
    // strip.
    EXPECT_EQ(g.Kle_M_X, 210 * (n - 1));
    EXPECT_EQ(At(530, 370), Px(frames[n - 1]));
    // The 80-pixel square drawn at (530, 370) ends at (609, 449); the next column is mask-coloured
    // and lets the black background through.
    EXPECT_EQ(At(609, 449), Px(frames[n - 1]));
    EXPECT_EQ(At(610, 449), Px(kBlack));
  }
  // hyo_Kle_M stays 1, so this shows that the waiting cursor alone suppresses the mark.
  g.Mouse_Cursol_MatiF = 1;
  ComposeFrame(0);
  EXPECT_EQ(At(530, 370), Px(kBlack));
}

TEST_F(CompositionTest, FadeDarkensTheWholeFrame) {
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, kGrey);
  g.hyo_hai = 1;
  g.hyo_moji = 1;
  // The dialogue frame covers the screen in the same grey, so a fade applied before the windows
  // were drawn would leave plain grey at the probes.
  Paint(LayerSurface::MojiBack, 0, 0, 640, 480, kGrey);
  g.fade_s = 1;
  const int levels[] = {0, 2, 4};
  for (int level : levels) {
    g.fade_para = level;
    ComposeFrame(0);
    EXPECT_EQ(At(0, 0), AfterBackdrop(Px(kGrey), Backdrop::kDarken, level)) << level;
    EXPECT_EQ(At(639, 479), AfterBackdrop(Px(kGrey), Backdrop::kDarken, level)) << level;
  }
}

TEST_F(CompositionTest, NothingIsDrawnWhileAnErrorPageShows) {
  // Blue serves as a marker: it survives only if the refused call neither clears nor draws.
  BackBuffer().FillAll(Px(kBlue));
  g.hyo_hai = 1;
  g.ErrorShowing = 1;
  // Only the difference from this count is checked, so presents made earlier do not matter.
  // ComposeFrame's argument decides whether a composed frame is also presented, and its result
  // tells whether one was composed.
  const int presented = mPlatform.window.PresentCount();
  EXPECT_EQ(ComposeFrame(1), 0);
  EXPECT_EQ(At(0, 0), Px(kBlue));
  EXPECT_EQ(mPlatform.window.PresentCount(), presented);
  g.ErrorShowing = 0;
  EXPECT_EQ(ComposeFrame(0), 1);
  EXPECT_EQ(mPlatform.window.PresentCount(), presented);
  EXPECT_EQ(ComposeFrame(1), 1);
  EXPECT_EQ(mPlatform.window.PresentCount(), presented + 1);
}

// A restored state may hold any value; composing must stay inside every surface.
TEST_F(CompositionTest, DamagedPositionsStayInsideTheSurfaces) {
  int* fields[] = {&g.jin_iti_henkouX, &g.jin_iti_henkouY, &g.BuAni_1_NO,     &g.BuAni_1_W,
                   &g.BuAni_1_H,       &g.BuAni_1_Y,       &g.BuAni_1_BX,     &g.BuAni_1_BY,
                   &g.BuAni_4_NO,      &g.BuAni_4_W,       &g.serifu_X,       &g.serifu_Y,
                   &g.serifu_W,        &g.serifu_H,        &g.hen_hyou_X,     &g.hen_hyou_Y,
                   &g.hen_haba_Max,    &g.hen_hyou_Max,    &g.hen_yohaku,     &g.sentaku_x,
                   &g.sentaku_y,       &g.sentaku_haba,    &g.sentaku_takasa, &g.sentaku_h,
                   &g.sentaku_yohaku,  &g.result,          &g.senta27_haba,   &g.senta27_sukima,
                   &g.senta27_retu,    &g.Kle_M_NO,        &g.Kle_M_W,        &g.Kle_M_H,
                   &g.Kle_M_Y,         &g.Kle_M_BX,        &g.Kle_M_BY,       &g.ani_NO};
  int* flags[] = {&g.hyo_hai,   &g.hyo_char,  &g.hyo_zen,      &g.hyo_gamenBun,
                  &g.hyo_moji,  &g.hyo_para,  &g.hyo_BuAni_1,  &g.hyo_BuAni_4,
                  &g.hyo_Kle_M, &g.sentaku_s, &g.serifu_han_s, &g.henhyo_han_S};
  for (int* f : flags) *f = 1;
  // Twelve items select the column layout, so the damaged row count, width and gap are really
  // used.
  g.sentaku_Max = 12;
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX};
  for (int value : values) {
    // Every field is overwritten before each value because composing stores some of them back, the
    // choice window's size among them.
    for (int* f : fields) *f = value;
    EXPECT_EQ(ComposeFrame(0), 1) << value;
    // The item count gets a frame of its own, since an extreme count may select the other layout;
    // it is then put back to 12 for the next value.
    g.sentaku_Max = value;
    EXPECT_EQ(ComposeFrame(0), 1) << value;
    g.sentaku_Max = 12;
  }
}

TEST_F(CompositionTest, ColorMapHoldsTheHiddenScreens) {
  // The grey picture has one white pixel, which is the mask colour, at (0, 0). The other three
  // layers each add one coloured pixel further along row 0, so each column tells which layer
  // reached the map.
  Paint(LayerSurface::CharData1, 0, 0, 640, 480, kGrey);
  Paint(LayerSurface::CharData1, 0, 0, 1, 1, kWhite);
  Paint(LayerSurface::CharData2, 1, 0, 1, 1, kRed);
  Paint(LayerSurface::CharData3, 2, 0, 1, 1, kGreen);
  Paint(LayerSurface::Zenkei1, 3, 0, 1, 1, kBlue);
  // The map starts black, a colour that no case expects, so content left over from before the
  // rebuild is noticed.
  Paint(LayerSurface::ColorMap, 0, 0, 640, 480, kBlack);
  struct Case {
    int picture, person, foreground, frontMost;
    uint16_t at[5];  // pixels 0 .. 4 of row 0
  };
  const uint16_t w = Px(kWhite);
  const uint16_t grey = Px(kGrey);
  // The last case has no picture, so columns 2 and 4, which no enabled layer covers, must come out
  // white rather than grey.
  const Case cases[] = {
      {0, 0, 0, 0, {w, w, w, w, w}},
      {1, 0, 0, 0, {w, grey, grey, grey, grey}},
      {1, 1, 1, 1, {w, Px(kRed), Px(kGreen), Px(kBlue), grey}},
      {0, 1, 0, 1, {w, Px(kRed), w, Px(kBlue), w}},
  };
  for (const Case& c : cases) {
    g.ura_e_f = c.picture;
    g.ura_jin_f = c.person;
    g.ura_zen_f = c.foreground;
    g.ura_Saizen_f = c.frontMost;
    RebuildColorMap();
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(LayerAt(LayerSurface::ColorMap, x, 0), c.at[x])
          << c.picture << c.person << c.foreground << c.frontMost << " x " << x;
    }
  }
}

// A picture-like background of bands and a few shapes on each layer.
void PaintScene() {
  const Color bands[] = {{40, 80, 160},   {64, 112, 184}, {96, 144, 200}, {136, 176, 216},
                         {176, 200, 224}, {96, 160, 72},  {72, 128, 56},  {48, 96, 40}};
  for (int i = 0; i < 8; ++i)
    ComposeTest::Paint(LayerSurface::Haikei, 0, i * 60, 640, 60, bands[i]);
  ComposeTest::Paint(LayerSurface::CharData, 260, 140, 120, 340, {200, 72, 88});
  // The head overlaps the body by two rows, 140 and 141, so it has to be painted after it.
  ComposeTest::Paint(LayerSurface::CharData, 288, 70, 64, 72, {240, 208, 176});
  ComposeTest::Paint(LayerSurface::Zenkei, 0, 400, 180, 80, {24, 120, 24});
  ComposeTest::Paint(LayerSurface::GamenBun, 470, 16, 150, 48, {232, 200, 40});
  // Text stand-in: strokes in the default text's near-white in two lines; the frame: a border
  // round the window.
  for (int i = 0; i < 20; ++i) {
    // Text positions are relative to the dialogue window: x = 12, y = 14 appears at (32, 374) on
    // screen.
    ComposeTest::Paint(LayerSurface::Moji, 12 + i * 28, 14, 20, 18, {248, 248, 248});
    ComposeTest::Paint(LayerSurface::Moji, 12 + i * 24, 52, 16, 18, {248, 248, 248});
  }
  // The border is in screen coordinates and lies just outside the window: 16 to 19 and 620 to 623
  // across, 356 to 359 and 460 to 463 down.
  ComposeTest::Paint(LayerSurface::MojiBack, 16, 356, 608, 4, {160, 120, 40});
  ComposeTest::Paint(LayerSurface::MojiBack, 16, 460, 608, 4, {160, 120, 40});
  ComposeTest::Paint(LayerSurface::MojiBack, 16, 356, 4, 108, {160, 120, 40});
  ComposeTest::Paint(LayerSurface::MojiBack, 620, 356, 4, 108, {160, 120, 40});
  ComposeTest::Paint(LayerSurface::KleStrip, 10, 10, 40, 40, {248, 160, 0});
}

TEST_F(CompositionTest, GoldenUsualStack) {
  PaintScene();
  g.hyo_hai = 1;
  g.hyo_char = 1;
  g.hyo_zen = 1;
  g.hyo_gamenBun = 1;
  g.hyo_moji = 1;
  g.hyo_Kle_M = 1;
  g.Kle_M_NO = 1;
  ComposeFrame(0);
  ExpectGolden("usual_stack.png");
}

TEST_F(CompositionTest, GoldenWindowsAndTranslucentLayers) {
  PaintScene();
  // Each strip frame has its own shade, so the golden frame also fixes the frame number. Frame 2
  // of the first strip has green 64 + 80 = 144, and frame 3 of the fourth has blue 64 + 160 = 224.
  for (int i = 0; i < 3; ++i) {
    Paint(LayerSurface::BuAniStrip1, i * 100 + 10, 10, 80, 60, {0, 64 + i * 80, 200});
    Paint(LayerSurface::BuAniStrip4, i * 60 + 5, 0, 50, 50, {200, 0, 64 + i * 80});
  }
  Paint(LayerSurface::SenBar, 0, 0, 600, 50, {64, 96, 200});
  Paint(LayerSurface::SenText, 8, 6, 120, 12, {16, 16, 16});
  // This line sits one column (165) and two rows (40) from the first one. That is the place of
  // item 12 in columns of nine, the item highlighted below.
  Paint(LayerSurface::SenText, 173, 46, 120, 12, {16, 16, 16});
  Paint(LayerSurface::ParaHyo, 4, 4, 60, 12, {16, 16, 16});
  g.hyo_hai = 1;
  g.hyo_char = 1;
  g.Arufa02_F = 1;
  g.Arufa02 = 60;
  g.hyo_zen = 1;
  g.Arufa03_F = 1;
  g.Arufa03 = 30;
  g.hyo_BuAni_1 = 1;
  g.BuAni_1_NO = 2;
  g.BuAni_1_W = 100;
  g.BuAni_1_H = 80;
  g.BuAni_1_BX = 20;
  g.BuAni_1_BY = 20;
  g.hyo_BuAni_4 = 1;
  g.BuAni_4_NO = 3;
  g.BuAni_4_W = 60;
  g.BuAni_4_H = 60;
  g.BuAni_4_BX = 300;
  g.BuAni_4_BY = 260;
  g.hyo_para = 1;
  g.hen_haba_Max = 120;
  g.hen_hyou_Max = 3;
  g.henhyo_han_col = 1;
  g.sentaku_s = 1;
  g.sentaku_Max = 12;
  g.result = 12;
  g.sentaku_x = 80;
  g.sentaku_y = 140;
  // The window ends at 80 + 500 = 580 and 140 + 190 = 330, inside the screen, so its size is not
  // cut.
  g.sentaku_haba = 500;
  g.sentaku_takasa = 190;
  g.hyo_Kle_M = 1;
  g.Kle_M_NO = 1;
  ComposeFrame(0);
  ExpectGolden("windows_and_translucent_layers.png");
}

}  // namespace
}  // namespace tsumugi::test
