// The partial picture and animation commands through the interpreter: every spelling reaching
// its picture, the state each form leaves, the messages, which commands redraw, the frames the
// composition draws from the strips and animation surfaces, and broken or oversized pictures
// and names.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/layer_surfaces.h"
#include "compose_fixture.h"
#include "dispatch/interpreter.h"
#include "gfx/animations.h"
#include "gfx/composition.h"
#include "gfx/partial_pictures.h"
#include "gfx/scrolls.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

// Frame k (1..3) of the test strip "s": a 210x160 column of its own colour, with a white
// (mask-coloured) square in its top left corner.
Color StripColour(int x, int y) {
  if (x % 210 < 20 && y < 20) return {255, 255, 255};
  return {60 * (x / 210 + 1), 40, 200 - 50 * (x / 210)};
}

Color FrameColour(int k) { return {40 * k, 220 - 40 * k, 90}; }

class AnimationCommandTest : public ComposeTest {
 protected:
  void SetUp() override {
    ComposeTest::SetUp();
    WriteBmp("s.bmp", 630, 160, StripColour);
    for (int k = 1; k <= 3; ++k) {
      WriteBmp("f" + std::to_string(k) + ".bmp", 640, 480,
               [k](int, int) { return FrameColour(k); });
    }
  }

  // A fresh engine state with the fixture's picture extensions.
  static void Fresh() {
    g = EngineState{};
    std::snprintf(g.bm_kaku, sizeof g.bm_kaku, ".bmp");
    std::snprintf(g.jp_kaku, sizeof g.jp_kaku, ".jpg");
  }

  // Runs the lines from line 0 as the frame tick would, each error page dismissed at once.
  static void Run(const std::vector<std::string>& lines) { RunLines(lines); }

  struct Partial {
    int s, no, max, i, rnd, oto, hyo, bx, by;
  };
  static Partial Read(int n) {
    switch (n) {
      case 1:
        return {g.BuAni_1_s,   g.BuAni_1_NO,  g.BuAni_1_max, g.BuAni_1_i, g.BuAni_1_Rnd,
                g.BuAni_1_oto, g.hyo_BuAni_1, g.BuAni_1_BX,  g.BuAni_1_BY};
      case 2:
        return {g.BuAni_2_s,   g.BuAni_2_NO,  g.BuAni_2_max, g.BuAni_2_i, g.BuAni_2_Rnd,
                g.BuAni_2_oto, g.hyo_BuAni_2, g.BuAni_2_BX,  g.BuAni_2_BY};
      case 3:
        return {g.BuAni_3_s,   g.BuAni_3_NO,  g.BuAni_3_max, g.BuAni_3_i, g.BuAni_3_Rnd,
                g.BuAni_3_oto, g.hyo_BuAni_3, g.BuAni_3_BX,  g.BuAni_3_BY};
      default:
        return {g.BuAni_4_s,   g.BuAni_4_NO,  g.BuAni_4_max, g.BuAni_4_i, g.BuAni_4_Rnd,
                g.BuAni_4_oto, g.hyo_BuAni_4, g.BuAni_4_BX,  g.BuAni_4_BY};
    }
  }
  static LayerSurface Strip(int n) {
    const LayerSurface strips[] = {LayerSurface::BuAniStrip1, LayerSurface::BuAniStrip2,
                                   LayerSurface::BuAniStrip3, LayerSurface::BuAniStrip4};
    return strips[n - 1];
  }
  static const char* StoredName(int n) {
    const char* names[] = {g.BuAni_1_fname, g.BuAni_2_fname, g.BuAni_3_fname, g.BuAni_4_fname};
    return names[n - 1];
  }
};

// Every spelling of the partial commands reaches its picture, and only that one.
TEST_F(AnimationCommandTest, SpellingsReachTheirPicture) {
  struct Case {
    const char* keyword;
    int n;
    bool animated;
  };
  const Case cases[] = {
      {u8"＃部分絵１"_sj, 1, false},        {u8"＃部分絵1"_sj, 1, false},
      {u8"＃部分絵２"_sj, 2, false},        {u8"＃部分絵2"_sj, 2, false},
      {u8"＃部分人物１"_sj, 3, false},      {u8"＃部分人物1"_sj, 3, false},
      {u8"＃部分人物２"_sj, 4, false},      {u8"＃部分人物2"_sj, 4, false},
      {u8"＃部分アニメ絵１"_sj, 1, true},   {u8"＃部分アニメ絵1"_sj, 1, true},
      {u8"＃部分アニメ絵２"_sj, 2, true},   {u8"＃部分アニメ絵2"_sj, 2, true},
      {u8"＃部分アニメ人物１"_sj, 3, true}, {u8"＃部分アニメ人物1"_sj, 3, true},
      {u8"＃部分アニメ人物２"_sj, 4, true}, {u8"＃部分アニメ人物2"_sj, 4, true},
  };
  for (const Case& c : cases) {
    Fresh();
    Run({c.keyword, "s", "12", "-7"});
    EXPECT_TRUE(Pages().empty()) << c.keyword;
    for (int n = 1; n <= 4; ++n) {
      const Partial p = Read(n);
      if (n != c.n) {
        EXPECT_EQ(p.hyo, 0) << c.keyword << " touched " << n;
        continue;
      }
      EXPECT_EQ(p.hyo, 1) << c.keyword;
      EXPECT_EQ(p.s, c.animated ? 1 : 0) << c.keyword;
      EXPECT_EQ(p.no, 1) << c.keyword;
      EXPECT_EQ(p.bx, 12) << c.keyword;
      EXPECT_EQ(p.by, -7) << c.keyword;
      EXPECT_STREQ(StoredName(n), "s") << c.keyword;
      EXPECT_EQ(LayerAt(Strip(n), 300, 50), Px(StripColour(300, 50))) << c.keyword;
    }
  }
}

// The animated form's modes: random wins over sound, and a new command clears the old mode.
TEST_F(AnimationCommandTest, PartialModesAndOffForms) {
  Run({u8"＃部分アニメ人物２ランダム音"_sj, "s", "0", "0"});
  Partial p = Read(4);
  EXPECT_EQ(p.rnd, 1);
  EXPECT_EQ(p.oto, 0);
  EXPECT_EQ(p.max, 3);
  EXPECT_EQ(p.i, 1);
  Run({u8"＃部分アニメ人物2音"_sj, "s", "0", "0"});
  p = Read(4);
  EXPECT_EQ(p.rnd, 0);
  EXPECT_EQ(p.oto, 1);
  Run({u8"＃部分アニメ人物２"_sj, "s", "0", "0"});
  p = Read(4);
  EXPECT_EQ(p.rnd, 0);
  EXPECT_EQ(p.oto, 0);

  // The sixteen off spellings: the still form hides and stops, the アニメ form stops on frame
  // 1 and stays shown. Only ＃部分絵１オフ leaves the redraw to the next frame.
  struct Case {
    const char* keyword;
    int n;
    bool animated;
  };
  const Case cases[] = {
      {u8"＃部分絵１オフ"_sj, 1, false},        {u8"＃部分絵1オフ"_sj, 1, false},
      {u8"＃部分アニメ絵１オフ"_sj, 1, true},   {u8"＃部分アニメ絵1オフ"_sj, 1, true},
      {u8"＃部分絵２オフ"_sj, 2, false},        {u8"＃部分絵2オフ"_sj, 2, false},
      {u8"＃部分アニメ絵２オフ"_sj, 2, true},   {u8"＃部分アニメ絵2オフ"_sj, 2, true},
      {u8"＃部分人物１オフ"_sj, 3, false},      {u8"＃部分人物1オフ"_sj, 3, false},
      {u8"＃部分アニメ人物１オフ"_sj, 3, true}, {u8"＃部分アニメ人物1オフ"_sj, 3, true},
      {u8"＃部分人物２オフ"_sj, 4, false},      {u8"＃部分人物2オフ"_sj, 4, false},
      {u8"＃部分アニメ人物２オフ"_sj, 4, true}, {u8"＃部分アニメ人物2オフ"_sj, 4, true},
  };
  for (const Case& c : cases) {
    Fresh();
    g.BuAni_1_s = g.BuAni_2_s = g.BuAni_3_s = g.BuAni_4_s = 1;
    g.BuAni_1_NO = g.BuAni_2_NO = g.BuAni_3_NO = g.BuAni_4_NO = 3;
    g.hyo_BuAni_1 = g.hyo_BuAni_2 = g.hyo_BuAni_3 = g.hyo_BuAni_4 = 1;
    const int before = mPlatform.window.PresentCount();
    Run({c.keyword});
    EXPECT_EQ(mPlatform.window.PresentCount() - before, c.n == 1 && !c.animated ? 0 : 1)
        << c.keyword;
    for (int n = 1; n <= 4; ++n) {
      const Partial q = Read(n);
      if (n != c.n) {
        EXPECT_EQ(q.s + q.no + q.hyo, 5) << c.keyword << " touched " << n;
        continue;
      }
      EXPECT_EQ(q.s, 0) << c.keyword;
      EXPECT_EQ(q.no, c.animated ? 1 : 3) << c.keyword;
      EXPECT_EQ(q.hyo, c.animated ? 1 : 0) << c.keyword;
    }
  }
  EXPECT_TRUE(Pages().empty());
}

TEST_F(AnimationCommandTest, Messages) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    const char* lastSecond;
  };
  const std::string badName = u8"＃部分絵（又はアニメ）のファイル名が違います"_sj;
  const std::string noX = u8"＃部分絵（又はアニメ）のＸ位置指定がありません"_sj;
  const std::string noY = u8"＃部分絵（又はアニメ）のＹ位置指定がありません"_sj;
  const std::string prepare = u8"＃人物アニメ準備のファイル名が違います"_sj;
  const std::string both = u8"アニメは「音」「ランダム」の共有はできません"_sj;
  const Case cases[] = {
      {{u8"＃部分絵１"_sj, ""},
       {u8"部分絵（又はアニメ）の"_sj},
       u8"ファイル名が指定されていません"_sj},
      {{u8"＃部分アニメ人物２"_sj, "none"}, {badName}, "none"},
      {{u8"＃部分人物1"_sj, "s", ""}, {noX}, "s"},
      {{u8"＃部分絵2"_sj, "s", "5", ""}, {noY}, "s"},
      {{u8"＃人物アニメ準備"_sj, ""}, {prepare}, ""},
      {{u8"＃人物アニメ準備"_sj, "f1", "none"}, {prepare}, "none"},
      {{u8"＃人物アニメ準備"_sj, "f1", "f2", "none"}, {prepare}, "none"},
      {{u8"＃人物アニメオン"_sj},
       {u8"＃人物アニメ準備がされていません"_sj},
       u8"＃人物アニメオン"_sj},
      {{u8"＃前景アニメ準備"_sj, "none"}, {u8"＃前景アニメ準備のファイル名が違います"_sj}, "none"},
      {{u8"＃前景アニメ準備"_sj, "f1", ""}, {u8"＃前景アニメ準備のファイル名が違います"_sj}, ""},
      {{u8"＃前景アニメオン"_sj},
       {u8"＃前景アニメ準備がされていません"_sj},
       u8"＃前景アニメオン"_sj},
      {{u8"＃人物アニメ準備"_sj, "f1", "f2", "", u8"＃人物アニメオンランダム音"_sj},
       {both},
       u8"＃人物アニメオンランダム音"_sj},
      {{u8"＃前景アニメ準備"_sj, "f1", "f2", u8"＃前景アニメオン音ランダム"_sj},
       {both},
       u8"＃前景アニメオン音ランダム"_sj},
      {{u8"＃アニメスピード"_sj, ""},
       {u8"＃アニメスピードの数字がありません"_sj},
       u8"１／１０００秒単位で指定できます。"_sj},
  };
  for (const Case& c : cases) {
    Fresh();
    Pages().clear();
    Run(c.lines);
    EXPECT_EQ(Messages(), c.messages) << c.lines[0];
    if (Pages().empty()) continue;
    EXPECT_EQ(Pages().back().secondText, c.lastSecond) << c.lines[0];
  }
  // An expression error on a position line is the evaluator's, and the value counts as 0.
  Fresh();
  Pages().clear();
  Run({u8"＃部分絵１"_sj, "s", u8"未宣言"_sj, "9"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_NE(Pages()[0].message.find("ERR"), std::string::npos);
  EXPECT_EQ(g.BuAni_1_BX, 0);
  EXPECT_EQ(g.BuAni_1_BY, 9);
}

// A picture whose lines were refused is still shown and, in the アニメ form, started; a strip
// that did not load shows nothing.
TEST_F(AnimationCommandTest, RefusedPicturesAreStillShown) {
  Run({u8"＃部分アニメ絵２"_sj, "s", "30", "40"});
  g.BuAni_2_NO = 3;
  g.BuAni_2_i = -1;
  Run({u8"＃部分アニメ絵２音"_sj, "none", "1", "2"});
  const Partial p = Read(2);
  EXPECT_EQ(p.hyo, 1);
  EXPECT_EQ(p.s, 1);
  EXPECT_EQ(p.no, 1);
  EXPECT_EQ(p.i, 1);
  EXPECT_EQ(p.oto, 1);
  // The position lines were not reached: the old place stays.
  EXPECT_EQ(p.bx, 30);
  EXPECT_EQ(p.by, 40);
  EXPECT_STREQ(g.BuAni_2_fname, "none");
  EXPECT_EQ(LayerAt(LayerSurface::BuAniStrip2, 100, 100), Px({255, 255, 255}));
}

TEST_F(AnimationCommandTest, PersonAndForegroundPreparation) {
  // Two frames end with an empty third line; the line after it runs as a command.
  Run({u8"＃人物アニメ準備"_sj, "f1", "f2", "", u8"＃人物アニメオンループ"_sj});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.ani_max, 2);
  EXPECT_EQ(g.ani_s, 1);
  EXPECT_EQ(g.ani_rup, 1);
  EXPECT_EQ(g.hyo_char, 1);
  EXPECT_STREQ(g.CharData1_fname, "f1");
  EXPECT_STREQ(g.CharData2_fname, "f2");
  EXPECT_EQ(LayerAt(LayerSurface::CharData2, 320, 240), Px(FrameColour(2)));

  // Three frames; a failure on the second keeps the first counted.
  Run({u8"＃人物アニメ準備"_sj, "f3", "f2", "f1"});
  EXPECT_EQ(g.ani_max, 3);
  EXPECT_EQ(LayerAt(LayerSurface::CharData1, 0, 0), Px(FrameColour(3)));
  EXPECT_EQ(LayerAt(LayerSurface::CharData3, 639, 479), Px(FrameColour(1)));
  Run({u8"＃人物アニメ準備"_sj, "f1", "none"});
  EXPECT_EQ(g.ani_max, 1);

  // ＃人物アニメオン keeps the frame, restarts the direction, stops the person scroll and takes
  // its modes afresh from the line.
  g.ani_NO = 1;
  g.ani_i = -1;
  g.scr2_s = 1;
  SetScrollPicture(2, std::make_unique<platform::Surface>(1280, 960));
  Run({u8"＃人物アニメオン音"_sj});
  EXPECT_EQ(g.ani_NO, 1);
  EXPECT_EQ(g.ani_i, 1);
  EXPECT_EQ(g.scr2_s, 0);
  EXPECT_EQ(ScrollPicture(2), nullptr);
  EXPECT_EQ(g.ani_oto, 1);
  EXPECT_EQ(g.ani_Rnd, 0);
  EXPECT_EQ(g.ani_rup, 0);
  Run({u8"＃人物アニメオンランダム音"_sj});
  EXPECT_EQ(g.ani_s, 1);
  EXPECT_EQ(g.ani_oto + g.ani_Rnd, 0);

  g.scr3_s = 1;
  SetScrollPicture(3, std::make_unique<platform::Surface>(1280, 960));
  Run({u8"＃前景アニメ準備"_sj, "f2", "f3", u8"＃前景アニメオンランダム"_sj});
  EXPECT_EQ(g.scr3_s, 0);
  EXPECT_EQ(ScrollPicture(3), nullptr);
  EXPECT_EQ(g.ZenAni_max, 1);
  EXPECT_EQ(g.ZenAni_s, 1);
  EXPECT_EQ(g.ZenAni_Rnd, 1);
  EXPECT_EQ(g.hyo_zen, 1);
  EXPECT_STREQ(g.Zenkei1_fname, "f3");
  EXPECT_EQ(LayerAt(LayerSurface::Zenkei, 5, 5), Px(FrameColour(2)));
  EXPECT_EQ(LayerAt(LayerSurface::Zenkei1, 5, 5), Px(FrameColour(3)));

  // The off commands put the layer's own picture back and redraw.
  g.ani_NO = 2;
  g.ZenAni_NO = 1;
  const int before = mPlatform.window.PresentCount();
  Run({u8"＃人物アニメオフ"_sj, u8"＃前景アニメオフ"_sj});
  EXPECT_EQ(mPlatform.window.PresentCount() - before, 2);
  EXPECT_EQ(g.ani_s + g.ani_NO + g.ZenAni_s + g.ZenAni_NO, 0);
  EXPECT_EQ(g.ani_max, 1);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{u8"＃人物アニメ準備のファイル名が違います"_sj,
                                      u8"アニメは「音」「ランダム」の共有はできません"_sj}));
}

// Composition: the current frame's column of each strip at its place, keyed, the partial
// pictures 1 and 2 under the person and 3 and 4 over it; frames cut at the screen's edges.
TEST_F(AnimationCommandTest, FramesAreDrawnInLayerOrder) {
  Run({u8"＃人物アニメ準備"_sj, "f1", "f2", "f3", u8"＃人物アニメオン"_sj, u8"＃部分アニメ絵１"_sj,
       "s", "0", "0", u8"＃部分アニメ人物２"_sj, "s", "100", "0", u8"＃部分絵２"_sj, "s", "530",
       "400"});
  ASSERT_TRUE(Pages().empty());
  g.ani_NO = 2;
  g.BuAni_1_NO = 3;
  g.BuAni_4_NO = 2;
  ComposeFrame(0);
  // Partial 1 is under the person frame; partial 4 over it.
  EXPECT_EQ(At(50, 100), Px(FrameColour(2)));
  EXPECT_EQ(At(150, 100), Px(StripColour(210 + 50, 100)));
  // Its mask-coloured corner shows the person frame.
  EXPECT_EQ(At(105, 5), Px(FrameColour(2)));
  EXPECT_EQ(g.BuAni_4_X, 210);
  EXPECT_EQ(g.BuAni_1_X, 420);

  // Without the person, the partial pictures 1 and 2 show; 2 is cut at the right and bottom.
  g.hyo_char = 0;
  g.hyo_BuAni_4 = 0;
  ComposeFrame(0);
  EXPECT_EQ(At(50, 100), Px(StripColour(420 + 50, 100)));
  EXPECT_EQ(At(639, 479), Px(StripColour(109, 79)));
  // Frames beyond the strip and damaged positions draw nothing outside it.
  g.BuAni_1_NO = 4;
  g.BuAni_2_BX = -2000000000;
  g.BuAni_2_BY = 2000000000;
  ComposeFrame(0);
  EXPECT_EQ(At(5, 100), Px({0, 0, 0}));
  EXPECT_EQ(At(50, 100), Px({0, 0, 0}));
  EXPECT_EQ(At(639, 479), Px({0, 0, 0}));
}

// A partial picture's frame is cut at the screen's edges and at its strip's: each case puts
// partial picture 3 somewhere and names screen pixels with the strip pixel they show (x < 0:
// the black of the empty background).
TEST_F(AnimationCommandTest, PartialFramesAreClipped) {
  struct Probe {
    int x, y, stripX, stripY;
  };
  struct Case {
    int bx, by, frame, width, height;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {-100,
       -50,
       1,
       210,
       160,
       {{0, 0, 100, 50}, {109, 109, 209, 159}, {110, 0, -1, 0}, {0, 110, -1, 0}}},
      {600, 400, 2, 210, 160, {{639, 479, 249, 79}, {620, 420, 230, 20}, {599, 479, -1, 0}}},
      // A frame reaching past the strip's right edge: the strip's own mask colour beyond it.
      {0, 0, 3, 300, 160, {{10, 100, 610, 100}, {35, 100, -1, 0}, {45, 100, -1, 0}}},
      // A frame left of the strip, and a height beyond it.
      {0, 0, 0, 210, 160, {{100, 100, -1, 0}}},
      {0, 300, 1, 210, 900, {{50, 459, 50, 159}, {50, 460, -1, 0}}},
  };
  Run({u8"＃部分人物１"_sj, "s", "0", "0"});
  ASSERT_TRUE(Pages().empty());
  for (const Case& c : cases) {
    g.BuAni_3_BX = c.bx;
    g.BuAni_3_BY = c.by;
    g.BuAni_3_NO = c.frame;
    g.BuAni_3_W = c.width;
    g.BuAni_3_H = c.height;
    ComposeFrame(0);
    for (const Probe& p : c.probes) {
      const uint16_t want = p.stripX < 0 ? Px({0, 0, 0}) : Px(StripColour(p.stripX, p.stripY));
      EXPECT_EQ(At(p.x, p.y), want)
          << c.bx << "," << c.by << " frame " << c.frame << " at " << p.x << "," << p.y;
    }
  }
}

// Broken, tiny and very wide strips and frames, and a stored name longer than its slot.
TEST_F(AnimationCommandTest, BadPicturesAndLongNames) {
  WriteBmp("one.bmp", 1, 1, [](int, int) { return Color{10, 20, 30}; });
  WriteBmp("wide.bmp", 16384, 1, [](int x, int) { return Color{x % 256, 0, 0}; });
  WriteBmp("whole.bmp", 8, 8, [](int, int) { return Color{1, 2, 3}; });
  // Cut in its header it is no picture; cut in its pixels the rest reads as black.
  Put("cut.bmp", Get("whole.bmp").substr(0, 30));
  Put("short.bmp", Get("whole.bmp").substr(0, 70));

  Run({u8"＃部分絵１"_sj, "one", "0", "0"});
  EXPECT_EQ(LayerAt(LayerSurface::BuAniStrip1, 0, 0), Px({10, 20, 30}));
  EXPECT_EQ(LayerAt(LayerSurface::BuAniStrip1, 1, 0), Px({255, 255, 255}));
  Run({u8"＃部分絵１"_sj, "wide", "0", "0"});
  EXPECT_EQ(LayerAt(LayerSurface::BuAniStrip1, 639, 0), Px({639 % 256, 0, 0}));
  EXPECT_EQ(LayerAt(LayerSurface::BuAniStrip1, 0, 1), Px({255, 255, 255}));
  EXPECT_TRUE(Pages().empty());
  Run({u8"＃部分絵１"_sj, "cut", u8"＃人物アニメ準備"_sj, "wide", "cut", u8"＃前景アニメ準備"_sj,
       "one", "cut"});
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{u8"＃部分絵（又はアニメ）のファイル名が違います"_sj,
                                      u8"＃人物アニメ準備のファイル名が違います"_sj,
                                      u8"＃前景アニメ準備のファイル名が違います"_sj}));
  EXPECT_EQ(g.ani_max, 1);
  EXPECT_EQ(g.ZenAni_max, 0);
  Run({u8"＃部分人物１"_sj, "short", "0", "0"});
  EXPECT_EQ(LayerAt(LayerSurface::BuAniStrip3, 0, 0), Px({0, 0, 0}));
  EXPECT_EQ(LayerAt(LayerSurface::BuAniStrip3, 0, 7), Px({1, 2, 3}));
  EXPECT_EQ(Pages().size(), 3u);
  ComposeFrame(0);

  // A 254-byte picture folder and a 104-byte name: the stored name is cut to its slot on a
  // character boundary, the file is simply not found.
  std::string path(254 - 2, 'd');
  path = u8"あ"_sj + path;
  ASSERT_EQ(path.size(), 254u);
  std::snprintf(g.bm_path, sizeof g.bm_path, "%s", path.c_str());
  std::string name;
  while (name.size() < 104) name += u8"絵"_sj;
  Pages().clear();
  Run({u8"＃部分人物２"_sj, name});
  Run({u8"＃人物アニメ準備"_sj, name});
  Run({u8"＃前景アニメ準備"_sj, name});
  EXPECT_EQ(Pages().size(), 3u);
  EXPECT_EQ(std::strlen(g.BuAni_4_fname), 254u);
  EXPECT_EQ(std::string(g.BuAni_4_fname).substr(0, 254), path);
  g.bm_path[0] = '\0';
  Run({u8"＃部分人物２"_sj, std::string(300 - 200, 'n'), "0", "0"});
  EXPECT_EQ(std::strlen(g.BuAni_4_fname), 100u);
}

}  // namespace
}  // namespace tsumugi::test
