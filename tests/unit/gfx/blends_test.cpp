// The blends against the slow per-pixel references over levels, opacities, keys, odd positions
// and widths and clipping; worked values; the translucency commands.
#include "gfx/blends.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "base/back_buffer.h"
#include "base/pixel_format.h"
#include "base/pixels.h"
#include "dispatch/interpreter.h"
#include "gfx/blend_kernels.h"
#include "pixel_reference.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/headless_test.h"

namespace tsumugi::test {
namespace {

const PixelFormat k565 = MakePixelFormat(0xF800, 0x07E0, 0x001F);
const PixelFormat k555 = MakePixelFormat(0x7C00, 0x03E0, 0x001F);

// Random pixels, about one in four equal to key (when given).
void Scribble(platform::Surface& s, std::mt19937& rng, int key = -1) {
  for (int i = 0; i < s.Width() * s.Height(); ++i) {
    const bool keyed = key >= 0 && rng() % 4 == 0;
    s.Pixels()[i] = keyed ? static_cast<uint16_t>(key) : static_cast<uint16_t>(rng());
  }
}

platform::Surface Random(int w, int h, std::mt19937& rng, int key = -1) {
  platform::Surface s(w, h);
  Scribble(s, rng, key);
  return s;
}

uint16_t Px(int r, int g, int b) { return RgbToPixel(r, g, b); }

// The rectangle operations' reference: the rectangle cut to the surface, its pixels taken in
// pairs from its left edge, an odd last pixel alone.
platform::Surface ReferenceRect(platform::Surface s, int x, int y, int w, int h, int t,
                                bool lighten) {
  if (t > 3) return s;
  const long long right = std::min<long long>(static_cast<long long>(x) + w, s.Width());
  const long long bottom = std::min<long long>(static_cast<long long>(y) + h, s.Height());
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  for (int row = top; row < bottom; ++row) {
    for (int col = left; col < right; ++col) {
      uint16_t& p = s.Row(row)[col];
      if (t < 1) {
        p = lighten ? Px(255, 255, 255) : 0;
      } else if (!lighten) {
        p = DarkenPixel(k565, p, t);
      } else if (t < 3) {
        p = LightenPixel(k565, p, t);
      } else if ((col - left) % 2 == 0) {
        LightenPair3(k565, p, col + 1 < right ? &s.Row(row)[col + 1] : nullptr);
      }
    }
  }
  return s;
}

bool Same(const platform::Surface& a, const platform::Surface& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Pixels(), a.Pixels() + a.Width() * a.Height(), b.Pixels());
}

class BlendsTest : public HeadlessTest {};

TEST_F(BlendsTest, DarkenAndLightenMatchTheReferenceOverLevelsPositionsAndClipping) {
  std::mt19937 rng(3);
  const platform::Surface start = Random(37, 9, rng);
  struct Rect {
    int x, y, w, h;
  } const rects[] = {
      {0, 0, 37, 9},         // whole surface, odd width
      {1, 1, 6, 3},          // odd x, even width
      {3, 2, 5, 4},          // odd x, odd width: the last pixel alone
      {2, 0, 1, 9},          // one column
      {-3, -2, 10, 5},       // cut at the left and top: pairs from the cut edge
      {30, 5, 20, 20},       // past the right and bottom edges
      {-10, -10, 100, 100},  // around the whole surface
      {5, 5, 0, 3},          // empty
      {5, 5, -4, 3},         // negative width
      {36, 8, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {40, 0, 5, 5},  // wholly outside
  };
  for (const bool lighten : {false, true}) {
    for (const int t : {-1, 0, 1, 2, 3, 4, 9}) {
      for (const Rect& r : rects) {
        platform::Surface s = start;
        const platform::Surface expected = ReferenceRect(start, r.x, r.y, r.w, r.h, t, lighten);
        if (lighten) {
          LightenRect(s, r.x, r.y, r.w, r.h, t);
        } else {
          DarkenRect(s, r.x, r.y, r.w, r.h, t);
        }
        ASSERT_TRUE(Same(s, expected)) << (lighten ? "lighten" : "darken") << " t " << t << " rect "
                                       << r.x << "," << r.y << " " << r.w << "x" << r.h;
      }
    }
  }
}

TEST_F(BlendsTest, WorkedValuesOfTheRectangleOperations) {
  platform::Surface s(4, 1);
  s.Row(0)[0] = Px(255, 255, 255);
  DarkenRect(s, 0, 0, 1, 1, 2);
  EXPECT_EQ(s.Row(0)[0], (15 << 11) | (31 << 5) | 15);  // (31, 63, 31) halves to (15, 31, 15)

  // Level 3 lightening carries the left pixel's red into the right pixel's blue: white on the
  // left, black on the right. Every field overflows, so each but the first gains the carry.
  s.Row(0)[0] = 0xFFFF;
  s.Row(0)[1] = 0;
  LightenRect(s, 0, 0, 2, 1, 3);
  EXPECT_EQ(s.Row(0)[0], (31 << 11) | (63 << 5) | 30);
  EXPECT_EQ(s.Row(0)[1], (9 << 11) | (17 << 5) | 9);

  // The pairs start at the rectangle's left edge: the same black pixel at x = 1 is a right
  // pixel from x = 0 (its blue gets a carry) and a left pixel from x = 1 (no carry).
  s.FillAll(0);
  LightenRect(s, 0, 0, 2, 1, 3);
  const uint16_t asRight = s.Row(0)[1];
  s.FillAll(0);
  LightenRect(s, 1, 0, 2, 1, 3);
  const uint16_t asLeft = s.Row(0)[1];
  EXPECT_EQ(asRight & 0x1F, 9);
  EXPECT_EQ(asLeft & 0x1F, 8);
}

TEST_F(BlendsTest, OddLastPixelOfARectangleIsDarkenedAlone) {
  // The original left it unchanged; it gets the formula like its neighbours.
  platform::Surface s(3, 1);
  s.FillAll(Px(255, 255, 255));
  DarkenRect(s, 0, 0, 3, 1, 2);
  EXPECT_EQ(s.Row(0)[2], s.Row(0)[0]);
  s.FillAll(0);
  LightenRect(s, 0, 0, 3, 1, 3);
  // Alone, only the carries inside the pixel: blue into green, green into red.
  EXPECT_EQ(s.Row(0)[2], (9 << 11) | (17 << 5) | 8);
}

TEST_F(BlendsTest, RectanglesPastTheEdgesChangeOnlyTheSurface) {
  // The original wrote the rows wherever the rectangle pointed; under the sanitizers a write
  // past the surface's pixels fails this test.
  platform::Surface s(10, 10);
  s.FillAll(Px(255, 255, 255));
  DarkenRect(s, 5, 5, 50, 50, 1);
  LightenRect(s, -20, -20, 25, 25, 3);
  DarkenRect(s, 9, -3, 4, 2, 2);  // above the top edge: nothing inside
  EXPECT_EQ(s.Row(9)[9], DarkenPixel(k565, Px(255, 255, 255), 1));
  EXPECT_EQ(s.Row(4)[5], Px(255, 255, 255));
  EXPECT_EQ(s.Row(0)[9], Px(255, 255, 255));
}

TEST_F(BlendsTest, BlendLayerMatchesTheReferenceOverOpacitiesAndKeys) {
  std::mt19937 rng(11);
  const Rgb masks[] = {{255, 255, 255}, {0, 255, 0}, {8, 4, 8}};
  for (const Rgb& mask : masks) {
    SetMaskColor(mask);
    const uint16_t key = MaskPixel();
    const platform::Surface src = Random(640, 480, rng, key);
    const platform::Surface dst = Random(640, 480, rng);
    for (const int a : {-5, 0, 1, 2, 3, 50, 97, 100, 101, 102, 150}) {
      const int k = (8 * a + 12) / 25;
      platform::Surface expected = dst;
      if (k >= 1 && k <= 32) {
        for (int i = 0; i < 640 * 480; ++i) {
          const uint16_t s = src.Pixels()[i];
          if (s != key) expected.Pixels()[i] = BlendPixel(k565, s, dst.Pixels()[i], k);
        }
      }
      platform::Surface out = dst;
      BlendLayer(out, src, a);
      ASSERT_TRUE(Same(out, expected)) << "a " << a << " mask " << mask.r << "," << mask.g;
    }
  }
}

TEST_F(BlendsTest, BlendLayerWorkedValues) {
  struct Case {
    int a;
    int level;
  } const levels[] = {{-5, -1},  {1, 0},    {2, 1},    {50, 16},  {97, 31},
                      {100, 32}, {101, 32}, {102, 33}, {150, 48}, {INT_MAX, 687194767}};
  for (const Case& c : levels) EXPECT_EQ(OpacityLevel(c.a), c.level) << c.a;

  platform::Surface src(640, 480);
  platform::Surface dst(640, 480);
  src.FillAll(Px(255, 0, 0));
  src.Row(0)[1] = MaskPixel();  // white: transparent
  dst.FillAll(Px(128, 128, 128));
  BlendLayer(dst, src, 97);
  // The halving chain, not a multiply: 31 over 16 at 31/32 gives 29 (a multiply gives 30).
  EXPECT_EQ(dst.Row(0)[0] >> 11, 29);
  EXPECT_EQ(dst.Row(0)[1], Px(128, 128, 128));
  BlendLayer(dst, src, 100);
  EXPECT_EQ(dst.Row(479)[639], Px(255, 0, 0));
  EXPECT_EQ(dst.Row(0)[1], Px(128, 128, 128));
  for (const int a : {1, 150, -5}) {
    platform::Surface d(640, 480);
    BlendLayer(d, src, a);
    EXPECT_EQ(d.Row(0)[0], 0) << a;
  }
}

TEST_F(BlendsTest, BlendLayerStaysInsideSmallerSurfacesAndOntoItself) {
  std::mt19937 rng(5);
  const platform::Surface src = Random(100, 30, rng, MaskPixel());
  platform::Surface dst = Random(700, 20, rng);
  platform::Surface expected = dst;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 100; ++x) {
      const uint16_t s = src.Row(y)[x];
      if (s != MaskPixel()) expected.Row(y)[x] = BlendPixel(k565, s, dst.Row(y)[x], 16);
    }
  }
  BlendLayer(dst, src, 50);
  EXPECT_TRUE(Same(dst, expected));

  platform::Surface self = Random(640, 480, rng, MaskPixel());
  platform::Surface selfExpected = self;
  for (int i = 0; i < 640 * 480; ++i) {
    const uint16_t s = self.Pixels()[i];
    if (s != MaskPixel()) selfExpected.Pixels()[i] = BlendPixel(k565, s, s, OpacityLevel(16));
  }
  BlendLayer(self, self, 16);
  EXPECT_TRUE(Same(self, selfExpected));
}

TEST_F(BlendsTest, MixFramesMatchesTheReferenceAtEveryStep) {
  std::mt19937 rng(9);
  const platform::Surface oldFrame = Random(640, 480, rng);
  const platform::Surface newFrame = Random(640, 480, rng);
  const platform::Surface before = Random(640, 480, rng);
  for (const int t : {-1, 0, 1, 2, 3, 4}) {
    platform::Surface expected = before;
    for (int i = 0; i < 640 * 480; ++i) {
      if (t == 0) expected.Pixels()[i] = oldFrame.Pixels()[i];
      if (t >= 1 && t <= 3) {
        expected.Pixels()[i] = MixPixel(k565, oldFrame.Pixels()[i], newFrame.Pixels()[i], t);
      }
    }
    BackBuffer() = before;
    MixFrames(oldFrame, newFrame, t);
    ASSERT_TRUE(Same(BackBuffer(), expected)) << "t " << t;
  }
}

// The word loops take their masks from the format: in 5-5-5 they match the per-channel
// reference in the channel bits (bit 15 belongs to no channel).
TEST_F(BlendsTest, RowLoopsFollowTheMasksOfA555Format) {
  const BlendMasks m = MakeBlendMasks(k555);
  EXPECT_EQ(m.h1, 0x3DEF3DEFu);
  EXPECT_EQ(m.t2, 0x63186318u);
  const uint16_t bits = ChannelBits(k555);
  std::mt19937 rng(1);
  std::vector<uint16_t> a(41);
  std::vector<uint16_t> b(41);
  for (auto& p : a) p = static_cast<uint16_t>(rng() & bits);
  for (auto& p : b) p = static_cast<uint16_t>(rng() & bits);
  for (int t = 1; t <= 3; ++t) {
    std::vector<uint16_t> d = a;
    DarkenRow(d.data(), 41, t, m);
    std::vector<uint16_t> mix(41);
    MixRow(mix.data(), a.data(), b.data(), 41, t, m);
    for (int i = 0; i < 41; ++i) {
      EXPECT_EQ(d[i] & bits, DarkenPixel(k555, a[i], t)) << "darken " << t << " at " << i;
      EXPECT_EQ(mix[i] & bits, MixPixel(k555, a[i], b[i], t)) << "mix " << t << " at " << i;
    }
    if (t < 3) {
      std::vector<uint16_t> l = a;
      LightenRow(l.data(), 41, t, m);
      for (int i = 0; i < 41; ++i) EXPECT_EQ(l[i] & bits, LightenPixel(k555, a[i], t)) << i;
    }
  }
  for (const int k : {1, 7, 16, 31}) {
    std::vector<uint16_t> d = b;
    BlendRow(d.data(), a.data(), 41, k, a[3], m.h1p);
    for (int i = 0; i < 41; ++i) {
      const uint16_t want = a[i] == a[3] ? b[i] : BlendPixel(k555, a[i], b[i], k);
      EXPECT_EQ(d[i], want) << "blend " << k << " at " << i;
    }
  }
}

class TranslucencyCommandsTest : public HeadlessTest {
 protected:
  void Run(const std::vector<std::string>& lines) {
    SetLines(lines);
    g.CurrentLine = 0;
    ExecuteLine();
  }
};

TEST_F(TranslucencyCommandsTest, HalfTransparentOnAndOff) {
  Run({u8"＃半透明オフ"_sj});
  EXPECT_EQ(g.hyo_hantou, 0);
  Run({u8"＃半透明"_sj});
  EXPECT_EQ(g.hyo_hantou, 1);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(TranslucencyCommandsTest, LayerOpacityCommands) {
  DeclareNumber("A", 40);
  struct Case {
    std::vector<std::string> lines;
    int* flag;
    int* opacity;
    int flagAfter;
    int opacityAfter;
    const char* message;  // nullptr: no page
    const char* second;
    int lineAfter;
  } const cases[] = {
      {{u8"＃人物半透明"_sj, "50"}, &g.Arufa02_F, &g.Arufa02, 1, 50, nullptr, nullptr, 1},
      {{u8"＃前景半透明"_sj, "A+10"}, &g.Arufa03_F, &g.Arufa03, 1, 50, nullptr, nullptr, 1},
      {{u8"＃最前景半透明"_sj, "150"}, &g.Arufa04_F, &g.Arufa04, 1, 150, nullptr, nullptr, 1},
      {{u8"＃人物半透明オフ"_sj, "30"}, &g.Arufa02_F, &g.Arufa02, 0, 50, nullptr, nullptr, 0},
      {{u8"＃最前景半透明　オフ"_sj}, &g.Arufa04_F, &g.Arufa04, 0, 150, nullptr, nullptr, 0},
      {{u8"＃前景半透明"_sj, ""},
       &g.Arufa03_F,
       &g.Arufa03,
       1,
       50,
       u8"半透明の半透明率（％）がありません"_sj,
       "",
       1},
      {{u8"＃前景半透明"_sj, "Q+1"},
       &g.Arufa03_F,
       &g.Arufa03,
       1,
       50,
       u8"ERR:該当する Q が宣言されていません"_sj,
       "Q+1",
       1},
  };
  for (const Case& c : cases) {
    Pages().clear();
    Run(c.lines);
    EXPECT_EQ(*c.flag, c.flagAfter) << c.lines[0];
    EXPECT_EQ(*c.opacity, c.opacityAfter) << c.lines[0];
    EXPECT_EQ(g.CurrentLine, c.lineAfter) << c.lines[0];
    if (c.message == nullptr) {
      EXPECT_TRUE(Pages().empty()) << c.lines[0];
    } else {
      ASSERT_EQ(Pages().size(), 1u) << c.lines[0];
      EXPECT_EQ(Pages()[0].message, c.message);
      EXPECT_EQ(Pages()[0].secondText, c.second);
    }
  }
}

}  // namespace
}  // namespace tsumugi::test
