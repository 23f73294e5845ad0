// The click mark and the pseudo cursors: the commands' messages and what they set, the kinds
// and their off forms, the cursor chosen for a frame, the frame cut at the screen's edges, the
// frame counters, damaged state, and a golden frame of the drawing order.
#include "gfx/cursors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/scenario_text.h"
#include "compose_fixture.h"
#include "dispatch/interpreter.h"
#include "gfx/composition.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{248, 0, 0};
constexpr Color kGreen{0, 252, 0};
constexpr Color kBlue{0, 0, 248};
constexpr Color kYellow{248, 252, 0};

// A strip whose three 210x160 frames are red, green and blue, with a white (mask) column at
// the left edge of each frame.
Color StripColour(int x, int) {
  if (x % 210 < 2) return {255, 255, 255};
  const Color frames[] = {kRed, kGreen, kBlue};
  return frames[(x / 210) % 3];
}

class CursorTest : public ComposeTest {
 protected:
  void SetUp() override {
    ComposeTest::SetUp();
    WriteBmp("strip.bmp", 640, 160, StripColour);
    WriteBmp("yellow.bmp", 640, 160, [](int, int) { return kYellow; });
    std::strcpy(g.bm_path, "");
  }

  // Runs the lines from line 0 as the frame tick would, each error page dismissed at once.
  // Returns the line the run stopped at.
  static int Run(const std::vector<std::string>& lines) { return RunLines(lines); }
};

TEST_F(CursorTest, MessagesOfTheCommands) {
  struct Case {
    bool normalOn;
    std::vector<std::string> lines;
    const char* message;
    const char* second;
  };
  const Case cases[] = {
      {false,
       {u8"＃クリックマーク"_sj, ""},
       u8"＃クリックマークの"_sj,
       u8"ファイル名が指定されていません"_sj},
      {false,
       {u8"＃クリックマーク位置"_sj, "none", "1", "2"},
       u8"＃クリックマークのファイル名が違います"_sj,
       "none"},
      {false,
       {u8"＃クリックマーク位置"_sj, "strip", ""},
       u8"＃クリックマークのＸ位置指定がありません"_sj,
       "strip"},
      {false,
       {u8"＃クリックマーク位置"_sj, "strip", "1", ""},
       u8"＃クリックマークのＹ位置指定がありません"_sj,
       "strip"},
      {false,
       {u8"＃疑似カーソル"_sj, ""},
       u8"＃疑似カーソルの"_sj,
       u8"ファイル名が指定されていません"_sj},
      {false,
       {u8"＃擬似カーソルアニメ"_sj, "none", "1", "2"},
       u8"＃疑似カーソルのファイル名が違います"_sj,
       "none"},
      {false,
       {u8"＃疑似カーソル"_sj, "strip", "1", ""},
       u8"＃疑似カーソルの中心Ｙ指定がありません"_sj,
       "strip"},
      {false,
       {u8"＃疑似カーソル待ち"_sj, "strip", "1", "2"},
       u8"＃疑似カーソルクリック待ちは、（通常の）＃疑似カーソルを"_sj,
       u8"指定した後に設定してください"_sj},
      {false,
       {u8"＃擬似カーソル裏画面アニメ"_sj, "strip", ""},
       u8"＃疑似カーソル裏画面は、（通常の）＃疑似カーソルを"_sj,
       u8"指定した後に設定してください"_sj},
      {true,
       {u8"＃疑似カーソル裏画面"_sj, ""},
       u8"＃疑似カーソルの"_sj,
       u8"ファイル名が指定されていません"_sj},
  };
  for (const Case& c : cases) {
    g.Mouse_Cursol_1F = c.normalOn ? 1 : 0;
    Pages().clear();
    Run(c.lines);
    ASSERT_EQ(Pages().size(), 1u) << c.lines[0];
    EXPECT_EQ(Pages()[0].message, c.message) << c.lines[0];
    EXPECT_EQ(Pages()[0].secondText, c.second) << c.lines[0];
  }
}

TEST_F(CursorTest, ClickMarkPlaceFramesAndOff) {
  std::strcpy(g.bm_path, "pics/");
  // The bitmap is looked for in the picture folder.
  Run({u8"＃クリックマーク"_sj, "strip"});
  EXPECT_EQ(Pages().size(), 1u);
  std::strcpy(g.bm_path, "");
  Pages().clear();

  g.Mouse_Cursol_MatiF = 1;
  EXPECT_EQ(Run({u8"＃クリックマーク"_sj, "strip"}), 2);
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(std::string(g.Kle_M_fname), "strip");
  EXPECT_EQ(g.Kle_M_BX_seri, 530);
  EXPECT_EQ(g.Kle_M_BY_seri, 370);
  EXPECT_EQ(g.Kle_M_BX, 530);
  EXPECT_EQ(g.Kle_M_BY, 370);
  EXPECT_EQ(g.Kle_M_s, 1);
  EXPECT_EQ(g.Kle_M_NO, 1);
  EXPECT_EQ(g.Kle_M_i, 1);
  EXPECT_EQ(g.Mouse_Cursol_MatiF, 0);  // the mark replaces the waiting cursor
  EXPECT_EQ(LayerAt(LayerSurface::KleStrip, 215, 0), Px(kGreen));

  // With 位置, expressions; an expression error is reported and counts as 0, the Y line is
  // still the command's.
  EXPECT_EQ(Run({u8"＃クリックマーク位置"_sj, "strip", "100+1", "2*20"}), 4);
  EXPECT_EQ(g.Kle_M_BX, 101);
  EXPECT_EQ(g.Kle_M_BY_seri, 40);
  EXPECT_EQ(Run({u8"＃クリックマーク位置"_sj, "strip", u8"未宣言"_sj, "7"}), 4);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].secondText, u8"未宣言"_sj);
  EXPECT_EQ(g.Kle_M_BX, 0);
  EXPECT_EQ(g.Kle_M_BY, 7);

  // A picture that does not load keeps the strip and the settings.
  Pages().clear();
  Run({u8"＃クリックマーク位置"_sj, "none", "1", "1"});
  EXPECT_EQ(Pages().size(), 1u);
  EXPECT_EQ(g.Kle_M_BY, 7);
  EXPECT_EQ(LayerAt(LayerSurface::KleStrip, 215, 0), Px(kGreen));

  g.hyo_Kle_M = 1;
  EXPECT_EQ(Run({u8"＃クリックマークオフ"_sj}), 1);
  EXPECT_EQ(g.Kle_M_s, 0);
  EXPECT_EQ(g.Kle_M_NO, 0);
  EXPECT_EQ(g.Kle_M_i, 0);
  EXPECT_EQ(g.hyo_Kle_M, 0);
}

TEST_F(CursorTest, PseudoCursorKindsAndOffForms) {
  struct State {
    int normal, waiting, colorMap;
  };
  struct Case {
    const char* line;
    State before;
    State after;
    bool defines;  // the line defines a cursor (its name line follows)
  };
  const State all{1, 1, 1};
  const Case cases[] = {
      {u8"＃疑似カーソル"_sj, {0, 0, 0}, {1, 0, 0}, true},
      {u8"＃擬似カーソル"_sj, {0, 0, 0}, {1, 0, 0}, true},
      {u8"＃疑似カーソル待ち"_sj, {1, 0, 0}, {1, 1, 0}, true},
      {u8"＃疑似カーソル裏画面"_sj, {1, 0, 0}, {1, 0, 1}, true},
      {u8"＃疑似カーソルオフ"_sj, all, {0, 0, 0}, false},
      {u8"＃疑似カーソル待ちオフ"_sj, all, {1, 0, 1}, false},
      {u8"＃疑似カーソル裏画面オフ"_sj, all, {1, 1, 0}, false},
      // The off forms of a variant work without the normal cursor.
      {u8"＃疑似カーソル待ちオフ"_sj, {0, 1, 0}, {0, 0, 0}, false},
      // アニメ is never an off form: the line defines an animated cursor.
      {u8"＃疑似カーソルアニメオフ"_sj, {0, 0, 0}, {1, 0, 0}, true},
  };
  for (const Case& c : cases) {
    g.Mouse_Cursol_1F = c.before.normal;
    g.Mouse_Cursol_MatiF = c.before.waiting;
    g.Mouse_Cursol_UraF = c.before.colorMap;
    Pages().clear();
    // An empty line after the name leaves the hot spot at (0, 0).
    if (c.defines) {
      Run({c.line, "strip", ""});
    } else {
      Run({c.line});
    }
    EXPECT_TRUE(Pages().empty()) << c.line;
    EXPECT_EQ(g.Mouse_Cursol_1F, c.after.normal) << c.line;
    EXPECT_EQ(g.Mouse_Cursol_MatiF, c.after.waiting) << c.line;
    EXPECT_EQ(g.Mouse_Cursol_UraF, c.after.colorMap) << c.line;
  }
}

TEST_F(CursorTest, PseudoCursorStripsAnimationAndHotSpot) {
  struct Case {
    const char* line;
    LayerSurface strip;
    int* animated;
    int* frame;
    int* direction;
    int* hotX;
    int* hotY;
    const char* fname;
  };
  const Case cases[] = {
      {u8"＃疑似カーソルアニメ"_sj, LayerSurface::CursorStrip, &g.mou_cur_ani_Futuu,
       &g.Kle_Futuu_NO, &g.Kle_Futuu_i, &g.mou_cur_centerX, &g.mou_cur_centerY,
       g.Mouse_Cursol_1F_fname},
      {u8"＃疑似カーソル待ちアニメ"_sj, LayerSurface::KleStrip, &g.mou_cur_ani_Mati, &g.Kle_M_NO,
       &g.Kle_M_i, &g.mou_cur_centerMatiX, &g.mou_cur_centerMatiY, g.Mouse_Cursol_MatiF_fname},
      {u8"＃疑似カーソル裏画面アニメ"_sj, LayerSurface::UraCursorStrip, &g.mou_cur_ani_Ura,
       &g.Kle_Ura_NO, &g.Kle_Ura_i, &g.mou_cur_centerUraX, &g.mou_cur_centerUraY,
       g.Mouse_Cursol_UraF_fname},
  };
  std::strcpy(g.bm_path, "./");
  for (const Case& c : cases) {
    g.Mouse_Cursol_1F = 1;
    g.Kle_M_s = 1;
    ClearToMask(c.strip);
    EXPECT_EQ(Run({c.line, "strip", "105", "40*2"}), 4) << c.line;
    EXPECT_EQ(LayerAt(c.strip, 430, 10), Px(kBlue)) << c.line;
    EXPECT_EQ(*c.animated, 1) << c.line;
    EXPECT_EQ(*c.frame, 1) << c.line;
    EXPECT_EQ(*c.direction, 1) << c.line;
    EXPECT_EQ(*c.hotX, 105) << c.line;
    EXPECT_EQ(*c.hotY, 80) << c.line;
    EXPECT_EQ(std::string(c.fname), "./strip") << c.line;
    // The waiting cursor stops the click mark's own animation.
    EXPECT_EQ(g.Kle_M_s, c.strip == LayerSurface::KleStrip ? 0 : 1) << c.line;
  }

  // Without アニメ the counters are 0, and a new definition puts the hot spot back to (0, 0).
  Run({u8"＃疑似カーソル"_sj, "strip", ""});
  EXPECT_EQ(g.mou_cur_ani_Futuu, 0);
  EXPECT_EQ(g.Kle_Futuu_NO, 0);
  EXPECT_EQ(g.Kle_Futuu_i, 0);
  EXPECT_EQ(g.mou_cur_centerX, 0);
  EXPECT_EQ(g.mou_cur_centerY, 0);

  // A picture that does not load keeps the strip and the kind as they were.
  g.Mouse_Cursol_1F = 0;
  Pages().clear();
  Run({u8"＃疑似カーソル"_sj, "none", "3", "3"});
  EXPECT_EQ(g.Mouse_Cursol_1F, 0);
  EXPECT_EQ(std::string(g.Mouse_Cursol_1F_fname), "./strip");
  EXPECT_EQ(LayerAt(LayerSurface::CursorStrip, 10, 10), Px(kRed));
}

// Strips of odd sizes: a 1x1 picture leaves the rest of the strip in the mask colour, a
// 16384x1 one is cut to the strip.
TEST_F(CursorTest, OddStripSizes) {
  WriteBmp("dot.bmp", 1, 1, [](int, int) { return kRed; });
  WriteBmp("line.bmp", 16384, 1, [](int x, int) { return x < 639 ? kGreen : kBlue; });
  Run({u8"＃クリックマーク"_sj, "dot", u8"＃疑似カーソル"_sj, "line", ""});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(LayerAt(LayerSurface::KleStrip, 0, 0), Px(kRed));
  EXPECT_EQ(LayerAt(LayerSurface::KleStrip, 1, 0), Px({255, 255, 255}));
  EXPECT_EQ(LayerAt(LayerSurface::CursorStrip, 638, 0), Px(kGreen));
  EXPECT_EQ(LayerAt(LayerSurface::CursorStrip, 639, 0), Px(kBlue));
  EXPECT_EQ(LayerAt(LayerSurface::CursorStrip, 0, 1), Px({255, 255, 255}));
  g.hyo_Kle_M = 1;
  g.Kle_M_NO = 3;
  EXPECT_EQ(ComposeFrame(0), 1);
}

// The longest picture folder and name still leave a terminated name field.
TEST_F(CursorTest, LongNamesAreCutToTheirFields) {
  std::memset(g.bm_path, 'a', sizeof g.bm_path);  // not even terminated
  const std::string name(104, 'n');
  Run({u8"＃クリックマーク"_sj, name});
  Run({u8"＃疑似カーソル"_sj, name});
  EXPECT_EQ(strnlen(g.Kle_M_fname, sizeof g.Kle_M_fname), sizeof g.Kle_M_fname - 1);
  EXPECT_EQ(g.Kle_M_fname[0], 'a');
  EXPECT_EQ(Pages().size(), 2u);
}

TEST_F(CursorTest, CursorChosenForTheFrame) {
  struct Case {
    int normal, waiting, colorMap, mark, colorChoice, result;
    PseudoCursorKind kind;
  };
  using K = PseudoCursorKind;
  const Case cases[] = {
      {0, 0, 0, 1, 1, 1, K::kNone},
      {1, 0, 0, 0, 0, 0, K::kNormal},
      {1, 1, 0, 0, 0, 0, K::kNormal},  // the waiting cursor only while the mark would show
      {1, 1, 0, 1, 0, 0, K::kWaiting},
      {0, 1, 0, 1, 0, 0, K::kWaiting},
      {1, 1, 1, 1, 1, 0, K::kWaiting},  // no colour-map item under the mouse
      {1, 1, 1, 1, 1, 2, K::kColorMap},
      {1, 0, 1, 0, 0, 2, K::kNormal},  // no colour-map choice open
      {0, 0, 1, 0, 1, 1, K::kColorMap},
  };
  for (const Case& c : cases) {
    g.Mouse_Cursol_1F = c.normal;
    g.Mouse_Cursol_MatiF = c.waiting;
    g.Mouse_Cursol_UraF = c.colorMap;
    g.hyo_Kle_M = c.mark;
    g.G_Sentaku_s = c.colorChoice;
    g.result = c.result;
    EXPECT_EQ(ChoosePseudoCursor(), c.kind)
        << c.normal << c.waiting << c.colorMap << c.mark << c.colorChoice << c.result;
  }
}

TEST_F(CursorTest, FrameCutAtTheScreenEdges) {
  struct Case {
    long long frameLeft, hotX, hotY, mouseX, mouseY;
    platform::Rect source;
    int x, y;
  };
  const Case cases[] = {
      {0, 0, 0, 100, 100, {0, 0, 210, 160}, 100, 100},
      // Hot spot (105, 80) at (0, 0): the lower right quarter in the top-left corner.
      {0, 105, 80, 0, 0, {105, 80, 210, 160}, 0, 0},
      {420, 105, 80, 0, 0, {525, 80, 630, 160}, 0, 0},
      // Near the right and bottom edges only the upper left part is left.
      {210, 0, 0, 600, 400, {210, 0, 250, 80}, 600, 400},
      {0, 10, 10, 639, 479, {0, 0, 11, 11}, 629, 469},
      // Cut at the left only.
      {210, 30, 0, 10, 200, {230, 0, 420, 160}, 0, 200},
  };
  for (const Case& c : cases) {
    const CursorBlit b = PseudoCursorBlit(c.frameLeft, c.hotX, c.hotY, c.mouseX, c.mouseY);
    EXPECT_EQ(b.source.left, c.source.left) << c.mouseX << "," << c.mouseY;
    EXPECT_EQ(b.source.top, c.source.top) << c.mouseX << "," << c.mouseY;
    EXPECT_EQ(b.source.right, c.source.right) << c.mouseX << "," << c.mouseY;
    EXPECT_EQ(b.source.bottom, c.source.bottom) << c.mouseX << "," << c.mouseY;
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
  }
}

TEST_F(CursorTest, CursorDrawnLastWhileTheMouseIsOverTheWindow) {
  Run({u8"＃疑似カーソルアニメ"_sj, "strip", "105", "80"});
  g.Kle_Futuu_NO = 2;
  g.MouseX = 0;
  g.MouseY = 0;
  // The fade darkens everything before it, not the cursor.
  g.fade_s = 1;
  g.fade_para = 0;
  ComposeFrame(0);
  EXPECT_EQ(At(0, 0), Px(kGreen));
  EXPECT_EQ(At(104, 79), Px(kGreen));
  EXPECT_EQ(At(105, 0), Px(kBlack));
  EXPECT_EQ(At(0, 80), Px(kBlack));
  // Not animated: always the first frame.
  g.mou_cur_ani_Futuu = 0;
  ComposeFrame(0);
  EXPECT_EQ(At(0, 0), Px(kRed));
  g.MouseInWindow = 0;
  ComposeFrame(0);
  EXPECT_EQ(At(0, 0), Px(kBlack));
}

TEST_F(CursorTest, FrameCounters) {
  struct Case {
    int markOn, waitingOn, max;
    std::vector<int> frames;
  };
  const Case cases[] = {
      {1, 0, 3, {2, 3, 2, 1, 2, 3}},
      {0, 1, 3, {2, 3, 2, 1, 2, 3}},
      {1, 0, 2, {2, 1, 2, 1}},
      // One frame: past it once, then between 0 and 1.
      {1, 0, 1, {2, 1, 0, 1, 0}},
      {0, 0, 3, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    g.Kle_M_s = c.markOn;
    g.Mouse_Cursol_MatiF = c.waitingOn;
    g.Kle_M_NO = 1;
    g.Kle_M_i = 1;
    g.Kle_M_max = c.max;
    std::vector<int> frames;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      CursorFrameStep();
      frames.push_back(g.Kle_M_NO);
    }
    EXPECT_EQ(frames, c.frames) << c.markOn << c.waitingOn << c.max;
  }
  // The normal and colour-map cursors move only while they animate, each on its own counter.
  g = EngineState{};
  g.mou_cur_ani_Futuu = 1;
  g.Kle_Futuu_NO = 1;
  g.Kle_Futuu_i = 1;
  g.Kle_Ura_NO = 1;
  g.Kle_Ura_i = 1;
  CursorFrameStep();
  CursorFrameStep();
  EXPECT_EQ(g.Kle_Futuu_NO, 3);
  EXPECT_EQ(g.Kle_Ura_NO, 1);
  EXPECT_EQ(g.Kle_M_NO, 0);
  g.mou_cur_ani_Ura = 1;
  CursorFrameStep();
  EXPECT_EQ(g.Kle_Futuu_NO, 2);
  EXPECT_EQ(g.Kle_Ura_NO, 2);
}

// A restored state may hold any value in these fields: no overflow, nothing drawn outside.
TEST_F(CursorTest, DamagedState) {
  int* fields[] = {&g.Kle_M_NO,
                   &g.Kle_M_i,
                   &g.Kle_M_max,
                   &g.Kle_Futuu_NO,
                   &g.Kle_Futuu_i,
                   &g.Kle_Futuu_max,
                   &g.Kle_Ura_NO,
                   &g.Kle_Ura_i,
                   &g.Kle_Ura_max,
                   &g.mou_cur_centerX,
                   &g.mou_cur_centerY,
                   &g.mou_cur_centerMatiX,
                   &g.mou_cur_centerMatiY,
                   &g.mou_cur_centerUraX,
                   &g.mou_cur_centerUraY,
                   &g.MouseX,
                   &g.MouseY,
                   &g.result};
  int* flags[] = {&g.Mouse_Cursol_1F,   &g.Mouse_Cursol_MatiF, &g.Mouse_Cursol_UraF,
                  &g.mou_cur_ani_Futuu, &g.mou_cur_ani_Mati,   &g.mou_cur_ani_Ura,
                  &g.Kle_M_s,           &g.hyo_Kle_M,          &g.G_Sentaku_s};
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 209, 640, INT_MAX};
  for (int on : {0, 1}) {
    for (int* f : flags) *f = on;
    for (int value : values) {
      for (int* f : fields) *f = value;
      CursorFrameStep();
      CursorFrameStep();
      EXPECT_EQ(ComposeFrame(0), 1) << value;
      g.mou_cur_centerX = value == INT_MIN ? INT_MAX : -value;  // the other side
      EXPECT_EQ(ComposeFrame(0), 1) << value;
    }
  }
}

// Golden frame: the fade darkens the dialogue window and the click mark but not the cursor,
// drawn over both.
TEST_F(CursorTest, GoldenFadeUnderTheCursor) {
  Paint(LayerSurface::Haikei, 0, 0, 640, 240, {40, 80, 160});
  Paint(LayerSurface::Haikei, 0, 240, 640, 240, {96, 160, 72});
  ClearToMask(LayerSurface::Moji);
  Paint(LayerSurface::Moji, 20, 20, 300, 20, {247, 247, 247});
  ClearToMask(LayerSurface::MojiBack);
  g.hyo_hai = 1;
  g.hyo_moji = 1;
  Run({u8"＃クリックマーク"_sj, "strip", u8"＃疑似カーソル"_sj, "yellow", "105", "80"});
  Paint(LayerSurface::CursorStrip, 0, 0, 105, 160, {255, 255, 255});
  g.hyo_Kle_M = 1;
  g.Kle_M_NO = 2;
  g.MouseX = 560;
  g.MouseY = 420;
  g.fade_s = 1;
  g.fade_para = 2;
  ComposeFrame(0);
  ExpectGolden("cursor_over_fade.png");
}

}  // namespace
}  // namespace tsumugi::test
