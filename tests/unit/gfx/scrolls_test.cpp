// The scrolls: the window's steps (wrapping past either edge, standing still at the edge
// without loop, damaged values), the start and its messages, the click that ends a scroll and
// hands out the window position, every command that stops a scroll, and the window drawn by
// composition, pictures smaller than the screen and unreadable pictures included.
#include "gfx/scrolls.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "compose_fixture.h"
#include "dispatch/interpreter.h"
#include "gfx/composition.h"
#include "gfx/transitions.h"
#include "host/window_proc.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "platform/window.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

// A picture colour that tells columns and rows apart and is never the mask colour (white).
Color Stripe(int x, int y) { return Color{(x * 8) & 0xF8, (y * 4) & 0xFC, 0x40}; }

class ScrollTest : public ComposeTest {
 protected:
  void TearDown() override {
    StopAllScrolls();
    DropNewPictures();
    ComposeTest::TearDown();
  }

  // Runs the lines from line 0 as the frame tick would, each error page dismissed at once;
  // a line that starts a click wait stops the run there, as the wait would.
  static void Run(const std::vector<std::string>& lines) {
    RunLines(lines, [] { return g.scr1_cle_f == 1 || g.scr2_cle_f == 1 || g.scr3_cle_f == 1; });
  }

  void WriteStripes(const std::string& name, int w, int h) const {
    WriteBmp(name + ".bmp", w, h, Stripe);
  }

  static void Click() {
    platform::WindowMessage msg;
    msg.type = platform::MessageType::kLButtonDown;
    WindowProc(msg);
  }

  // The steps of the background scroll from a state set directly.
  struct StepCase {
    const char* what;
    int width;
    int height;
    int x;
    int y;
    int stepX;
    int stepY;
    int loop;
    std::vector<int> xs;
    std::vector<int> ys;
  };
  static void ExpectSteps(const StepCase& c) {
    g = EngineState{};
    g.scr1_s = 1;
    g.scr1_MX = c.width;
    g.scr1_MY = c.height;
    g.scr1_x = c.x;
    g.scr1_y = c.y;
    g.scr1_sx = c.stepX;
    g.scr1_sy = c.stepY;
    g.scr1_rupu = c.loop;
    std::vector<int> xs;
    std::vector<int> ys;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      ScrollSteps();
      xs.push_back(g.scr1_x);
      ys.push_back(g.scr1_y);
    }
    EXPECT_EQ(xs, c.xs) << c.what;
    EXPECT_EQ(ys, c.ys) << c.what;
  }
};

// ---------------------------------------------------------------------------------------------
// Steps

TEST_F(ScrollTest, StepsWrapAroundThePicture) {
  const StepCase cases[] = {
      // Leftwards past 0 to the right end.
      {"left past 0", 1000, 480, 8, 0, -4, 0, 1, {4, 0, 996, 992}, {0, 0, 0, 0}},
      // Rightwards: the right end itself is a position; beyond it the window starts again.
      {"right past MX", 1000, 480, 980, 0, 20, 0, 1, {1000, 20, 40}, {0, 0, 0}},
      {"right over MX", 1000, 480, 990, 0, 20, 0, 1, {10, 30}, {0, 0}},
      // Up and down by the picture's height.
      {"up past 0", 640, 960, 0, 100, 0, -100, 1, {0, 0, 0}, {0, 860, 760}},
      {"down past MY", 640, 960, 0, 900, 0, 100, 1, {0, 0}, {40, 140}},
      {"diagonal", 1280, 960, 1270, 5, 20, -10, 1, {10, 30}, {955, 945}},
  };
  for (const StepCase& c : cases) ExpectSteps(c);
}

TEST_F(ScrollTest, WithoutLoopTheWindowStandsStillAtTheEdge) {
  StepCase c{"loop off", 1000, 480, 0, 0, 10, 0, 0, {}, {}};
  for (int x = 10; x <= 360; x += 10) c.xs.push_back(x);
  c.xs.insert(c.xs.end(), {360, 360, 360});
  c.ys.assign(c.xs.size(), 0);
  ExpectSteps(c);
  // The steps are spent, the scroll stays on.
  EXPECT_EQ(g.scr1_sx, 0);
  EXPECT_EQ(g.scr1_sy, 0);
  EXPECT_EQ(g.scr1_s, 1);

  // Leftwards and upwards the window stops at 0; a clamp on one axis stops both.
  ExpectSteps({"loop off, up-left", 1000, 600, 15, 100, -10, -60, 0, {5, 0, 0}, {40, 0, 0}});
  EXPECT_EQ(g.scr1_sx, 0);
  ExpectSteps({"loop off, down", 1000, 600, 0, 100, 5, 15, 0, {5, 10, 10}, {115, 120, 120}});
}

// The three layers step in their own variables.
TEST_F(ScrollTest, EachLayerStepsItsOwnWindow) {
  g.scr1_s = 1;
  g.scr1_MX = 1000;
  g.scr1_MY = 480;
  g.scr1_sx = 10;
  g.scr1_rupu = 1;
  g.scr2_s = 0;
  g.scr2_MX = 1000;
  g.scr2_MY = 480;
  g.scr2_sx = 10;
  g.scr3_s = 1;
  g.scr3_MX = 700;
  g.scr3_MY = 500;
  g.scr3_sx = -30;
  g.scr3_sy = 7;
  g.scr3_x = 20;
  g.scr3_rupu = 1;
  ScrollSteps();
  EXPECT_EQ(g.scr1_x, 10);
  EXPECT_EQ(g.scr2_x, 0);
  EXPECT_EQ(g.scr3_x, 690);
  EXPECT_EQ(g.scr3_y, 7);
}

// A picture smaller than the screen: without loop the edge lies before 0, and the position
// wraps into the picture instead of standing there.
TEST_F(ScrollTest, SmallPicturesWrapIntoThemselves) {
  ExpectSteps({"300 wide, loop off", 300, 200, 0, 0, 10, 0, 0, {260, 260}, {120, 120}});
  ExpectSteps({"300 wide", 300, 480, 290, 0, 20, 0, 1, {10, 30}, {0, 0}});
  ExpectSteps({"1x1", 1, 1, 0, 0, -7, 3, 1, {1, 1}, {0, 0}});
}

// Values of a damaged state: no overflow, no division by a size of 0, the window inside the
// picture after one step.
TEST_F(ScrollTest, DamagedValuesStayInsideThePicture) {
  ExpectSteps({"no size", 0, 0, 5, 5, 10, 10, 1, {5}, {5}});
  ExpectSteps({"negative size", -640, 480, 5, 5, 10, 10, 1, {5}, {5}});
  ExpectSteps({"far right", 1000, 480, INT_MAX, 0, INT_MAX, 0, 1, {294}, {0}});
  ExpectSteps({"far left", 1000, 480, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 1, {704}, {224}});
  ExpectSteps({"far, loop off", 1000, 600, INT_MAX, INT_MIN, INT_MAX, INT_MIN, 0, {360}, {0}});
}

// ---------------------------------------------------------------------------------------------
// Start, click, messages

TEST_F(ScrollTest, StartSetsTheScroll) {
  WriteStripes("wide", 1000, 600);
  Run({u8"＃絵スクロール"_sj, "wide", "-4", "3"});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.scr1_s, 1);
  EXPECT_EQ(g.scr1_MX, 1000);
  EXPECT_EQ(g.scr1_MY, 600);
  EXPECT_EQ(g.scr1_x, 360);  // a leftward scroll starts at the right end
  EXPECT_EQ(g.scr1_y, 0);
  EXPECT_EQ(g.scr1_sx, -4);
  EXPECT_EQ(g.scr1_sy, 3);
  EXPECT_EQ(g.scr1_rupu, 1);
  EXPECT_EQ(g.hyo_hai, 1);
  EXPECT_STREQ(g.scr1_fname, "wide");
  ASSERT_NE(ScrollPicture(1), nullptr);
  EXPECT_EQ(ScrollPicture(1)->Width(), 1000);

  std::snprintf(g.bm_path, sizeof g.bm_path, "pics/");
  ASSERT_TRUE(platform::CreateGameFolder("pics"));
  WriteStripes("pics/tall", 640, 900);
  Run({u8"＃人物スクロールループオフ"_sj, "tall", "0", "-1*5"});
  EXPECT_EQ(g.scr2_s, 1);
  EXPECT_EQ(g.scr2_y, 420);
  EXPECT_EQ(g.scr2_rupu, 0);
  EXPECT_EQ(g.hyo_char, 1);
  EXPECT_STREQ(g.scr2_fname, "pics/tall");
  Run({u8"＃前景スクロール"_sj, "tall", "1", "1"});
  EXPECT_EQ(g.scr3_s, 1);
  EXPECT_EQ(g.hyo_zen, 1);

  // A picture narrower than the screen, scrolled left, starts inside itself (300 − 640 wraps
  // to 260) rather than before its left edge.
  g.bm_path[0] = '\0';
  WriteStripes("narrow", 300, 480);
  Run({u8"＃絵スクロール"_sj, "narrow", "-5", "0"});
  EXPECT_EQ(g.scr1_x, 260);
  EXPECT_EQ(g.scr1_MX, 300);
}

TEST_F(ScrollTest, EveryMessage) {
  WriteStripes("wide", 1000, 600);
  ASSERT_TRUE(platform::WriteGameFileBytes("broken.jpg", std::string(300, 'j')));
  ASSERT_TRUE(platform::WriteGameFileBytes("cut.bmp", std::string("BM\x36\x00\x01\x00", 6)));
  DeclareNumber("a", 0);
  struct Case {
    std::vector<std::string> lines;
    bool click;  // the last line starts a click wait that a click ends
    const char* message;
    std::string second;
  };
  const std::string wide[] = {u8"＃絵スクロール"_sj, "wide", "1", "1"};
  const Case cases[] = {
      {{u8"＃絵スクロール"_sj, "none", "1", "1"},
       false,
       u8"スクロールのファイル名が違います"_sj,
       "none"},
      // A JPEG that does not decode has no size: refused as a missing picture.
      {{u8"＃人物スクロール"_sj, "broken", "1", "1"},
       false,
       u8"スクロールのファイル名が違います"_sj,
       "broken"},
      {{u8"＃前景スクロール"_sj, "cut", "1", "1"},
       false,
       u8"スクロールのファイル名が違います"_sj,
       "cut"},
      {{u8"＃絵スクロール"_sj, "wide", ""},
       false,
       u8"スクロールの移動距離（Ｘ）が指定されていません"_sj,
       ""},
      {{u8"＃絵スクロール"_sj, "wide", "1", ""},
       false,
       u8"スクロールの移動距離（Ｙ）が指定されていません"_sj,
       ""},
      {{u8"＃絵スクロールクリック"_sj},
       false,
       u8"絵画面はスクロールしていません"_sj,
       u8"＃絵スクロールクリック命令はスクロール中に有効です"_sj},
      {{u8"＃人物スクロールクリック"_sj},
       false,
       u8"人物画面はスクロールしていません"_sj,
       u8"＃人物スクロールクリック命令はスクロール中に有効です"_sj},
      {{u8"＃前景スクロールクリック"_sj},
       false,
       u8"前景画面はスクロールしていません"_sj,
       u8"＃前景スクロールクリック命令はスクロール中に有効です"_sj},
      {{wide[0], wide[1], wide[2], wide[3], u8"＃絵スクロールクリック"_sj, "none", "a"},
       true,
       u8"絵スクロールのＸを代入する 変数 が宣言されていません"_sj,
       "none"},
      {{wide[0], wide[1], wide[2], wide[3], u8"＃絵スクロールクリック"_sj, "a", ""},
       true,
       u8"絵スクロールのＹを代入する変数が"_sj,
       u8"指定されていません"_sj},
      {{u8"＃人物スクロール"_sj, "wide", "1", "1", u8"＃人物スクロールクリック"_sj, "a", "none"},
       true,
       u8"人物スクロールのＹを代入する 変数 が宣言されていません"_sj,
       "none"},
      {{u8"＃前景スクロール"_sj, "wide", "1", "1", u8"＃前景スクロールクリック"_sj, "none"},
       true,
       u8"前景スクロールのＸを代入する 変数 が宣言されていません"_sj,
       "none"},
  };
  for (const Case& c : cases) {
    Pages().clear();
    StopAllScrolls();
    Run(c.lines);
    if (c.click) Click();
    ASSERT_EQ(Pages().size(), 1u) << c.lines[0] << " " << c.lines[1];
    EXPECT_EQ(Pages()[0].message, c.message) << c.lines[0] << " " << c.lines[1];
    EXPECT_EQ(Pages()[0].secondText, c.second) << c.lines[0] << " " << c.lines[1];
  }
  // An expression error is the evaluator's, with its line; the Y line is passed over with it.
  Pages().clear();
  Run({u8"＃絵スクロール"_sj, "wide", u8"未宣言"_sj, "1"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message.rfind("ERR", 0), 0u);
  EXPECT_EQ(g.scr1_s, 0);
}

// The longest name after the longest picture folder: the stored name is cut to its field.
TEST_F(ScrollTest, LongNamesAreCutToTheirField) {
  std::snprintf(g.bm_path, sizeof g.bm_path, "%s", std::string(254, 'd').c_str());
  Run({u8"＃絵スクロール"_sj, std::string(104, 'n'), "1", "1"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"スクロールのファイル名が違います"_sj);
  EXPECT_EQ(std::string(g.scr1_fname), std::string(254, 'd') + "n");
  EXPECT_EQ(g.scr1_s, 0);
}

// A start that fails after the running scroll's picture went leaves the scroll off; the layer
// keeps the last window drawn into it.
TEST_F(ScrollTest, AFailedStartLeavesTheScrollOff) {
  WriteStripes("wide", 1000, 600);
  const std::vector<std::vector<std::string>> failures = {
      {u8"＃絵スクロール"_sj, "none", "1", "1"},
      {u8"＃絵スクロール"_sj, "wide", ""},
      {u8"＃絵スクロール"_sj, "wide", "1", u8"未宣言"_sj},
  };
  for (const auto& lines : failures) {
    Run({u8"＃絵スクロール"_sj, "wide", "100", "0"});
    ASSERT_EQ(g.scr1_s, 1);
    ComposeFrame(0);
    const uint16_t shown = LayerAt(LayerSurface::Haikei, 0, 0);
    EXPECT_EQ(shown, Px(Stripe(0, 0)));
    ScrollSteps();
    ComposeFrame(0);
    const uint16_t window = LayerAt(LayerSurface::Haikei, 0, 0);
    EXPECT_EQ(window, Px(Stripe(100, 0)));

    Run(lines);
    EXPECT_EQ(g.scr1_s, 0) << lines[1];
    EXPECT_EQ(ScrollPicture(1), nullptr) << lines[1];
    ScrollSteps();
    ComposeFrame(0);
    EXPECT_EQ(LayerAt(LayerSurface::Haikei, 0, 0), window) << lines[1];
    EXPECT_EQ(At(0, 0), window) << lines[1];
  }
}

TEST_F(ScrollTest, TheClickEndsTheScrollAndHandsOutTheWindow) {
  WriteStripes("wide", 1000, 600);
  DeclareNumber("px", -1);
  DeclareNumber("py", -1);
  Run({u8"＃前景スクロール"_sj, "wide", "30", "20", u8"＃前景スクロールクリック"_sj, "px", "py",
       "after"});
  ASSERT_EQ(g.scr3_cle_f, 1);
  EXPECT_EQ(g.CurrentLine, 5);  // the X variable line
  ScrollSteps();
  ScrollSteps();
  Click();
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(NumberValue("px"), 60);
  EXPECT_EQ(NumberValue("py"), 40);
  EXPECT_EQ(g.scr3_s, 0);
  EXPECT_EQ(g.scr3_cle_f, 0);
  EXPECT_EQ(g.scr3_sx, 0);
  EXPECT_EQ(g.scr3_sy, 0);
  EXPECT_EQ(ScrollPicture(3), nullptr);
  EXPECT_EQ(g.CurrentLine, 7);  // execution goes on with the line after the Y line

  // Without variable lines the empty line after the command is passed over; Enter clicks too,
  // and the first waiting scroll of the three takes it.
  Run({u8"＃絵スクロール"_sj, "wide", "1", "1", u8"＃絵スクロールクリック"_sj, "", "after"});
  g.scr2_cle_f = 1;
  platform::WindowMessage enter;
  enter.type = platform::MessageType::kKeyDown;
  enter.key = platform::kVkReturn;
  WindowProc(enter);
  EXPECT_EQ(g.scr1_s, 0);
  EXPECT_EQ(g.scr1_cle_f, 0);
  EXPECT_EQ(g.scr2_cle_f, 1);
  EXPECT_EQ(g.CurrentLine, 6);
  EXPECT_TRUE(Pages().empty());
}

// Every command that ends a scroll stops it and frees its picture.
TEST_F(ScrollTest, EveryStop) {
  WriteStripes("wide", 1000, 600);
  WriteStripes("still", 640, 480);
  struct Case {
    int layer;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1, {u8"＃絵"_sj, "still"}},
      {1, {u8"＃絵オフ"_sj}},
      {2, {u8"＃人物"_sj, "still"}},
      {2, {u8"＃人物オフ"_sj}},
      {3, {u8"＃前景"_sj, "still"}},
      {3, {u8"＃前景オフ"_sj}},
      {1, {u8"＃全画面オフ"_sj}},
      {3, {u8"＃全画面オフ"_sj}},
      {1, {u8"＃絵オーバーラップ"_sj, "still"}},
      {2, {u8"＃人物オーバーラップ"_sj, "still"}},
      {3, {u8"＃前景オーバーラップ"_sj, "still"}},
      {2, {u8"＃人物アニメ準備"_sj, "still", "still", "", u8"＃人物アニメオン"_sj}},
      {3, {u8"＃前景アニメ準備"_sj, "still", "still", u8"＃前景アニメオン"_sj}},
  };
  const char* starts[] = {u8"＃絵スクロール"_sj, u8"＃人物スクロール"_sj, u8"＃前景スクロール"_sj};
  for (const Case& c : cases) {
    Pages().clear();
    Run({starts[c.layer - 1], "wide", "1", "1"});
    ASSERT_NE(ScrollPicture(c.layer), nullptr);
    Run(c.lines);
    // A transition ends its scroll when it finishes.
    if (g.Gousei_s == 1) {
      g.Gousei_s = 0;
      FinishTransition();
    }
    EXPECT_TRUE(Pages().empty()) << c.lines[0];
    const int on[] = {g.scr1_s, g.scr2_s, g.scr3_s};
    EXPECT_EQ(on[c.layer - 1], 0) << c.lines[0];
    EXPECT_EQ(ScrollPicture(c.layer), nullptr) << c.lines[0];
  }
}

// The snapshot restore loads the picture from its stored full name; without it the scroll stops.
TEST_F(ScrollTest, TheRestoreLoadsThePictureAgain) {
  WriteStripes("wide", 1000, 600);
  ASSERT_TRUE(platform::WriteGameFileBytes("broken.jpg", std::string(300, 'j')));
  g.scr2_s = 1;
  g.scr2_MX = 5;  // a size that no longer fits the file
  g.scr2_MY = 5;
  EXPECT_TRUE(RestoreScrollPicture(2, "wide"));
  ASSERT_NE(ScrollPicture(2), nullptr);
  EXPECT_EQ(g.scr2_s, 1);
  EXPECT_EQ(g.scr2_MX, 1000);
  EXPECT_EQ(g.scr2_MY, 600);
  for (const char* name : {"none", "broken"}) {
    g.scr3_s = 1;
    EXPECT_FALSE(RestoreScrollPicture(3, name)) << name;
    EXPECT_EQ(g.scr3_s, 0) << name;
    EXPECT_EQ(ScrollPicture(3), nullptr) << name;
  }
  EXPECT_FALSE(RestoreScrollPicture(4, "wide"));
}

// ---------------------------------------------------------------------------------------------
// The window in composition

TEST_F(ScrollTest, CompositionDrawsTheWrappedWindow) {
  WriteStripes("wide", 1000, 600);
  Run({u8"＃絵スクロール"_sj, "wide", "0", "0"});
  g.scr1_x = 900;  // the last 100 columns, then the first 540
  g.scr1_y = 550;  // the last 50 rows, then the first 430
  ComposeFrame(0);
  struct Point {
    int x;
    int y;
    int pictureX;
    int pictureY;
  };
  const Point points[] = {{0, 0, 900, 550},    {99, 49, 999, 599}, {100, 0, 0, 550},
                          {639, 49, 539, 599}, {0, 50, 900, 0},    {639, 479, 539, 429}};
  for (const Point& p : points) {
    EXPECT_EQ(At(p.x, p.y), Px(Stripe(p.pictureX, p.pictureY))) << p.x << "," << p.y;
  }
  // A position from a damaged state is brought into the picture to be drawn.
  g.scr1_x = 2900;
  g.scr1_y = -50;
  ComposeFrame(0);
  EXPECT_EQ(At(0, 0), Px(Stripe(900, 550)));

  // The person's window goes through its layer at the person offset; the foreground's too.
  StopAllScrolls();
  Run({u8"＃人物スクロール"_sj, "wide", "0", "0"});
  g.scr2_x = 10;
  g.jin_iti_henkouX = 20;
  ComposeFrame(0);
  EXPECT_EQ(At(20, 0), Px(Stripe(10, 0)));
  Run({u8"＃前景スクロール"_sj, "wide", "0", "0"});
  g.scr3_y = 7;
  ComposeFrame(0);
  EXPECT_EQ(At(5, 5), Px(Stripe(5, 12)));
}

// Pictures smaller than the screen: the copies stop at the picture's edges (each of the four
// shows the picture once), and the rest of the window is transparent, so the layer below shows
// there.
TEST_F(ScrollTest, SmallPicturesLeaveTheRestTransparent) {
  WriteStripes("narrow", 300, 200);
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, Color{0, 0, 248});
  g.hyo_hai = 1;
  Run({u8"＃人物スクロール"_sj, "narrow", "-5", "0"});
  EXPECT_EQ(g.scr2_x, 260);
  ComposeFrame(0);
  EXPECT_EQ(At(0, 0), Px(Stripe(260, 0)));
  EXPECT_EQ(At(40, 0), Px(Stripe(0, 0)));
  EXPECT_EQ(At(339, 199), Px(Stripe(299, 199)));
  EXPECT_EQ(At(0, 200), Px(Stripe(260, 0)));
  EXPECT_EQ(At(340, 0), Px(Color{0, 0, 248}));
  EXPECT_EQ(At(0, 400), Px(Color{0, 0, 248}));

  // The extremes load and draw without reading outside them; the background's uncovered part
  // shows the mask colour filled under it.
  StopAllScrolls();
  g.hyo_char = 0;
  WriteStripes("dot", 1, 1);
  WriteStripes("line", 16384, 1);
  for (const char* name : {"dot", "line"}) {
    Run({u8"＃絵スクロール"_sj, name, "-3", "-3"});
    EXPECT_EQ(g.scr1_s, 1) << name;
    for (int i = 0; i < 3; ++i) {
      ScrollSteps();
      ComposeFrame(0);
    }
    const int width = ScrollPicture(1)->Width();
    EXPECT_EQ(At(0, 0), Px(Stripe(g.scr1_x % width, 0))) << name;
    EXPECT_EQ(At(0, 1), Px(Color{255, 255, 255})) << name;
  }
}

// A scroll on from a damaged state without its picture (or without a size) draws nothing and
// steps nothing.
TEST_F(ScrollTest, AScrollWithoutItsPictureDrawsNothing) {
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, Color{0, 0, 248});
  g.hyo_hai = 1;
  g.scr1_s = 1;
  g.scr1_x = 123;
  g.scr1_MX = 0;
  g.scr1_MY = 0;
  ScrollSteps();
  ComposeFrame(0);
  EXPECT_EQ(At(10, 10), Px(Color{0, 0, 248}));
  EXPECT_EQ(g.scr1_x, 123);
}

}  // namespace
}  // namespace tsumugi::test
