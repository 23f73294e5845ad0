// The transitions: the picture line, the commands and their messages, the steps on the
// animation clock, the commit at the end, and composition step 9 against the steps as written
// (the new frame staged in Work1, the old frame copied there, the wipe's three copies).
#include "gfx/transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "compose_fixture.h"
#include "dispatch/interpreter.h"
#include "gfx/blends.h"
#include "gfx/composition.h"
#include "gfx/picture_files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using platform::Surface;

constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};
constexpr Color kGrey{128, 128, 128};
constexpr Color kBlue{0, 0, 248};

class TransitionTest : public ComposeTest {
 protected:
  void TearDown() override {
    DropNewPictures();
    ResetMaskColor();
    ComposeTest::TearDown();
  }

  // A fresh engine state with the fixture's picture extensions.
  static void FreshState() {
    g = EngineState{};
    std::snprintf(g.bm_kaku, sizeof g.bm_kaku, ".bmp");
    std::snprintf(g.jp_kaku, sizeof g.jp_kaku, ".jpg");
  }

  // Runs the lines from line 0 as the frame tick would, each error page dismissed at once.
  static void Run(const std::vector<std::string>& lines) { RunLines(lines); }

  // A picture whose colour tells its pixels apart, with a mask-coloured (white) corner.
  static Color PictureColour(int x, int y, int tint) {
    if (x < 16 && y < 16) return kWhite;
    return Color{(x * 3 + tint) & 0xF8, (y * 5 + tint) & 0xFC, (x + y + tint * 7) & 0xF8};
  }
  void WritePicture(const std::string& name, int w, int h, int tint) const {
    WriteBmp(name + ".bmp", w, h, [tint](int x, int y) { return PictureColour(x, y, tint); });
  }
};

// ---------------------------------------------------------------------------------------------
// Picture lines

TEST_F(TransitionTest, PictureLines) {
  DeclareNumber("a", 7);
  struct Case {
    std::string text;
    std::string name;
    int x;
    int y;
    char axis;
    std::string error;  // the start of the error text
  };
  const Case cases[] = {
      {"pic", "pic", 0, 0, 0, ""},
      {u8"　 pic  "_sj, "pic", 0, 0, 0, ""},
      {u8"pic＃Ｘ（10）＃"_sj, "pic", 10, 0, 0, ""},
      {u8"pic ＃Ｘ（10）＃Ｙ（-20）＃"_sj, "pic", 10, -20, 0, ""},
      {u8"pic＃Ｙ（5）＃"_sj, "pic", 0, 5, 0, ""},
      {u8"pic＃Ｘ（a*2+1）＃Ｙ（a）＃"_sj, "pic", 15, 7, 0, ""},
      {u8"森の絵＃Ｘ（1）＃"_sj, u8"森の絵"_sj, 1, 0, 0, ""},
      {u8"pic＃Ｘ（10"_sj, "pic", 0, 0, 'X', u8"＃Ｘ の閉じ括弧がありません。"_sj},
      {u8"pic＃Ｘ（10）"_sj, "pic", 0, 0, 'X', u8"＃Ｘ の閉じ括弧がありません。"_sj},
      {u8"pic＃Ｘ（1）＃Ｙ（2）"_sj, "pic", 1, 0, 'Y', u8"＃Ｙ の閉じ括弧がありません。"_sj},
      {u8"pic＃Ｘ（未宣言）＃"_sj, "pic", 0, 0, 'X', "ERR"},
      {u8"pic＃Ｘ（1）＃Ｙ（未宣言）＃"_sj, "pic", 1, 0, 'Y', "ERR"},
      // The marks are looked for on character starts only: here "＃Ｘ（" lies across the
      // characters' bytes.
      {u8"堰狽w（"_sj, u8"堰狽w（"_sj, 0, 0, 0, ""},
      {std::string(300, 'n'), std::string(255, 'n'), 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const PictureLine named = ParsePictureLine(c.text.c_str());
    EXPECT_EQ(named.name, c.name) << c.text;
    EXPECT_EQ(named.errorAxis, c.axis) << c.text;
    if (c.axis == 0) {
      EXPECT_EQ(named.x, c.x) << c.text;
      EXPECT_EQ(named.y, c.y) << c.text;
    } else {
      EXPECT_EQ(named.error.rfind(c.error, 0), 0u) << c.text << ": " << named.error;
      if (c.axis == 'Y') {
        EXPECT_EQ(named.x, c.x) << c.text;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Commands

TEST_F(TransitionTest, EveryMessageOfTheCommands) {
  WritePicture("p", 40, 30, 1);
  WritePicture("m", 640, 480, 2);
  struct Case {
    std::vector<std::string> lines;
    const char* message;
    std::string second;
  };
  std::vector<std::string> tooMany = {u8"＃ワイプパターン"_sj};
  for (int i = 0; i < 51; ++i) tooMany.push_back("m");
  tooMany.push_back("");
  const Case cases[] = {
      {{u8"＃絵オーバーラップ"_sj, "none"}, u8"＃絵のファイル名が違います"_sj, "none"},
      {{u8"＃人物オーバーラップ"_sj, "none"}, u8"＃人物のファイル名が違います"_sj, "none"},
      {{u8"＃前景オーバーラップ"_sj, "none"}, u8"＃前景のファイル名が違います"_sj, "none"},
      {{u8"＃最前景オーバーラップ"_sj, "none"}, u8"＃最前景のファイル名が違います"_sj, "none"},
      {{u8"＃絵オーバーラップ位置"_sj, "p", ""}, u8"オーバーラップのＸ位置指定がありません"_sj, ""},
      {{u8"＃人物オーバーラップ位置"_sj, "p", "1", ""},
       u8"オーバーラップのＹ位置指定がありません"_sj,
       ""},
      {{u8"＃全オーバーラップ"_sj, u8"p＃Ｘ（1"_sj, u8"そのまま"_sj, u8"そのまま"_sj, ""},
       u8"Ｘの値 ＃Ｘ の閉じ括弧がありません。"_sj,
       u8"p＃Ｘ（1"_sj},
      {{u8"＃全オーバーラップ"_sj, u8"そのまま"_sj, u8"p＃Ｙ（1）"_sj, u8"そのまま"_sj, ""},
       u8"Ｙの値 ＃Ｙ の閉じ括弧がありません。"_sj,
       u8"p＃Ｙ（1）"_sj},
      {{u8"＃全オーバーラップ"_sj, "", u8"そのまま"_sj, u8"そのまま"_sj, ""},
       u8"＃絵のファイル名が違います"_sj,
       ""},
      {{u8"＃全オーバーラップ"_sj, u8"そのまま"_sj, u8"そのまま"_sj, u8"そのまま"_sj, "none"},
       u8"＃最前景のファイル名が違います"_sj,
       "none"},
      {{u8"＃ワイプパターン"_sj, "m", "none", ""},
       u8"マスクのファイル名が間違っています"_sj,
       "none"},
      // The names after a failing one are the list's, not lines of their own.
      {{u8"＃ワイプパターン"_sj, "none", "m", "m", ""},
       u8"マスクのファイル名が間違っています"_sj,
       "none"},
      {tooMany, u8"ワイプで使用できるファイル数は"_sj, u8"５０までです"_sj},
      {{u8"＃ワイプ"_sj, u8"そのまま"_sj, u8"そのまま"_sj, u8"そのまま"_sj, ""},
       u8"ワイプパターンが定義されていません"_sj,
       u8"＃ワイプは＃ワイプパターンの後に使用してください"_sj},
      {{u8"＃アニメスピード"_sj, ""},
       u8"＃アニメスピードの数字がありません"_sj,
       u8"１／１０００秒単位で指定できます。"_sj},
  };
  for (const Case& c : cases) {
    Pages().clear();
    g.wipu_NO_max = 0;
    Run(c.lines);
    ASSERT_EQ(Pages().size(), 1u) << c.lines[0] << " "
                                  << (Pages().empty() ? "" : Pages().back().message);
    EXPECT_EQ(Pages()[0].message, c.message) << c.lines[0];
    EXPECT_EQ(Pages()[0].secondText, c.second) << c.lines[0];
  }
  // After the 51st name the pattern stays undefined, and ＃ワイプ says so.
  EXPECT_EQ(g.wipu_NO_max, 0);
}

TEST_F(TransitionTest, SingleLayerOverlapStartsOnlyWithItsPicture) {
  WritePicture("p", 40, 30, 1);
  g.ani_s = 1;
  g.ani_NO = 2;
  g.OL1_f = 1;
  Run({u8"＃人物オーバーラップ位置"_sj, "p", "-10", "20"});
  EXPECT_EQ(g.ani_s, 0);
  EXPECT_EQ(g.ani_NO, 0);
  EXPECT_EQ(g.Gousei_s, 1);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.fade_para, 0);
  EXPECT_EQ(g.OL1_f, 0);
  EXPECT_EQ(g.OL2_f, 1);
  EXPECT_EQ(g.OL2_iti_X, -10);
  EXPECT_EQ(g.OL2_iti_Y, 20);
  EXPECT_TRUE(NewPictureHeld(2));

  // A bad X expression is reported; the overlap runs at (0, 0).
  FreshState();
  Pages().clear();
  Run({u8"＃前景オーバーラップ位置"_sj, "p", u8"未宣言"_sj, "5"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(g.Gousei_s, 1);
  EXPECT_EQ(g.OL3_f, 1);
  EXPECT_EQ(g.OL3_iti_X, 0);
  EXPECT_EQ(g.OL3_iti_Y, 5);

  // Without its picture nothing starts, and the position lines are still the command's.
  FreshState();
  Pages().clear();
  Run({u8"＃絵オーバーラップ位置"_sj, "none", "1", "2"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(g.Gousei_s, 0);
  EXPECT_EQ(g.OL1_f, 0);
}

TEST_F(TransitionTest, MultiLayerLinesTakePartOrStayAsTheyAre) {
  WritePicture("p", 40, 30, 1);
  Run({u8"＃全オーバーラップ"_sj, u8"そのまま"_sj, u8"p＃Ｘ（10）＃"_sj,
       u8"  p ＃Ｘ（-3）＃Ｙ（4）＃"_sj, ""});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.Gousei_s, 1);
  EXPECT_EQ(g.clk_mati, 1);
  const int flags[] = {g.OL1_f, g.OL2_f, g.OL3_f, g.OL4_f};
  EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(g.OL2_iti_X, 10);
  EXPECT_EQ(g.OL2_iti_Y, 0);
  EXPECT_EQ(g.OL3_iti_X, -3);
  EXPECT_EQ(g.OL3_iti_Y, 4);

  // Four そのまま lines: an overlap of four steps in which nothing changes.
  Run({u8"＃全オーバーラップ"_sj, u8"そのまま"_sj, u8"そのまま"_sj, u8"そのまま"_sj,
       u8"そのまま"_sj});
  EXPECT_EQ(g.Gousei_s, 1);
  EXPECT_EQ(g.OL2_f + g.OL3_f, 0);
  EXPECT_FALSE(NewPictureHeld(2));
  for (int i = 0; i < 4; ++i) TransitionStep();
  EXPECT_EQ(g.Gousei_s, 0);
  EXPECT_EQ(g.clk_mati, 0);
}

// A JPEG that exists but does not decode is a picture of nothing, as for ＃絵: the overlap runs
// and leaves the layer in the mask colour.
TEST_F(TransitionTest, UndecodableJpegOverlapsToAnEmptyLayer) {
  Put("bad.jpg", "not a JPEG");
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, {0, 200, 0});
  Run({u8"＃絵オーバーラップ"_sj, "bad"});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.Gousei_s, 1);
  EXPECT_TRUE(NewPictureHeld(1));
  EXPECT_EQ(NewPicture(1), nullptr);
  for (int i = 0; i < 4; ++i) TransitionStep();
  EXPECT_EQ(LayerAt(LayerSurface::Haikei, 320, 240), Px(kWhite));
  EXPECT_EQ(g.hyo_hai, 1);
}

// The longest names after the longest picture folder are refused like any missing file.
TEST_F(TransitionTest, LongNamesAfterALongPictureFolder) {
  std::snprintf(g.bm_path, sizeof g.bm_path, "%s", std::string(sizeof g.bm_path - 1, 'd').c_str());
  const std::string name(104, 'n');
  Run({u8"＃全オーバーラップ"_sj, name, name, name, name, u8"＃ワイプパターン"_sj, name, ""});
  ASSERT_EQ(Pages().size(), 5u);
  EXPECT_EQ(Pages()[3].message, u8"＃最前景のファイル名が違います"_sj);
  EXPECT_EQ(Pages()[4].message, u8"マスクのファイル名が間違っています"_sj);
  EXPECT_EQ(g.OL1_f + g.OL2_f + g.OL3_f + g.OL4_f, 0);
}

TEST_F(TransitionTest, WipeNeedsItsPattern) {
  WritePicture("m", 640, 480, 2);
  WritePicture("p", 40, 30, 1);
  Run({u8"＃ワイプパターン"_sj, "m", "m", "m", "", u8"＃ワイプ"_sj, "p", u8"そのまま"_sj,
       u8"そのまま"_sj, ""});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.wipu_NO_max, 3);
  EXPECT_STREQ(g.wipu_file[2], "m");
  EXPECT_EQ(g.wipu_f, 1);
  EXPECT_EQ(g.wipu_NO, 0);
  EXPECT_EQ(g.clk_mati, 0);  // wipu_f holds the interpreter itself
  EXPECT_EQ(g.OL1_f, 1);

  // A pattern that fails keeps none of its names counted.
  Run({u8"＃ワイプパターン"_sj, "m", "none", ""});
  EXPECT_EQ(g.wipu_NO_max, 0);
  EXPECT_STREQ(g.wipu_file[0], "m");
}

TEST_F(TransitionTest, FadesAndAnimationSpeed) {
  Run({u8"＃フェードアウト"_sj});
  EXPECT_EQ(g.fade_s, 1);
  EXPECT_EQ(g.fadeOut_s, 1);
  EXPECT_EQ(g.fade_para, 4);
  EXPECT_EQ(g.clk_mati, 1);
  Run({u8"＃フェードイン"_sj});
  EXPECT_EQ(g.fadeIn_s, 1);
  EXPECT_EQ(g.fade_para, 0);

  const std::pair<const char*, uint32_t> speeds[] = {
      {"200", 200}, {"0", 0}, {"-5", 0}, {"3*7", 21}};
  for (const auto& [text, want] : speeds) {
    Run({u8"＃アニメスピード"_sj, text});
    EXPECT_EQ(g.ANI_TIME, want) << text;
  }
  Pages().clear();
  Run({u8"＃アニメスピード"_sj, u8"未宣言"_sj});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(g.ANI_TIME, 21u);
}

// ---------------------------------------------------------------------------------------------
// Steps and the commit

TEST_F(TransitionTest, StepSequences) {
  struct Case {
    const char* name;
    void (*start)();
    std::vector<int> paras;  // fade_para (or wipu_NO) after each step
    int stepsHeld;           // steps after which the interpreter is still held
  };
  const Case cases[] = {
      {"fade in",
       [] {
         g.fade_s = g.fadeIn_s = g.clk_mati = 1;
         g.fade_para = 0;
       },
       {1, 2, 3, 4},
       3},
      {"fade out",
       [] {
         g.fade_s = g.fadeOut_s = g.clk_mati = 1;
         g.fade_para = 4;
       },
       {3, 2, 1, 0},
       3},
      {"overlap",
       [] {
         g.Gousei_s = g.clk_mati = 1;
         g.fade_para = 0;
       },
       {1, 2, 3, 4},
       3},
      {"wipe of two masks",
       [] {
         g.wipu_f = 1;
         g.wipu_NO_max = 2;
       },
       {1, 2, 3},
       2},
      // The fade-in comes first: an overlap waits behind it.
      {"fade in before an overlap",
       [] {
         g.fadeIn_s = g.fade_s = g.Gousei_s = 1;
         g.fade_para = 2;
       },
       {3, 4, 5, 5},
       2},
      // A damaged state far outside the steps ends at once without overflowing.
      {"damaged fade out", [] { g.fadeOut_s = 1, g.fade_para = INT_MIN; }, {INT_MIN}, 0},
  };
  for (const Case& c : cases) {
    g = EngineState{};
    c.start();
    for (size_t i = 0; i < c.paras.size(); ++i) {
      TransitionStep();
      const int para = g.wipu_NO_max != 0 ? g.wipu_NO : g.fade_para;
      EXPECT_EQ(para, c.paras[i]) << c.name << " step " << i + 1;
      const bool held = g.fadeIn_s == 1 || g.fadeOut_s == 1 || g.Gousei_s == 1 || g.wipu_f == 1;
      if (c.stepsHeld >= 0) {
        EXPECT_EQ(held, static_cast<int>(i) + 1 <= c.stepsHeld) << c.name << " step " << i + 1;
      }
    }
  }
  // A fade-out leaves the screen dark; a fade-in ends it.
  g = EngineState{};
  g.fade_s = g.fadeOut_s = 1;
  g.fade_para = 1;
  TransitionStep();
  EXPECT_EQ(g.fade_s, 1);
  g.fadeIn_s = 1;
  for (int i = 0; i < 4; ++i) TransitionStep();
  EXPECT_EQ(g.fade_s, 0);
  EXPECT_EQ(g.clk_mati, 0);
}

TEST_F(TransitionTest, FinishCommitsEachLayerThatTakesPart) {
  WritePicture("p", 40, 30, 1);
  Paint(LayerSurface::CharData, 0, 0, 640, 480, {10, 20, 30});
  Paint(LayerSurface::GamenBun, 0, 0, 640, 480, {30, 20, 10});
  g.ani_s = 1;
  g.ani_NO = 3;
  g.ZenAni_s = 1;
  g.ZenAni_NO = 1;
  g.scr2_s = 1;
  g.Bun_hyo_Flg = 1;
  g.gamenBun_back = 1;
  Run({u8"＃全オーバーラップ"_sj, u8"そのまま"_sj, u8"p＃Ｘ（100）＃Ｙ（-10）＃"_sj,
       u8"そのまま"_sj, "p"});
  for (int i = 0; i < 4; ++i) TransitionStep();
  EXPECT_EQ(g.Gousei_s, 0);
  // The person layer: the picture at its position, the rest the mask colour.
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 120, 0), Px(PictureColour(20, 10, 1)));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 99, 0), Px(kWhite));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 100, 25), Px(kWhite));
  EXPECT_EQ(LayerAt(LayerSurface::GamenBun, 20, 20), LayerAt(LayerSurface::CharData, 120, 10));
  EXPECT_EQ(g.hyo_char, 1);
  EXPECT_EQ(g.hyo_gamenBun, 1);
  EXPECT_EQ(g.hyo_hai, 0);
  EXPECT_EQ(g.ani_s, 0);
  EXPECT_EQ(g.ani_NO, 0);
  EXPECT_EQ(g.scr2_s, 0);
  EXPECT_EQ(g.ZenAni_s, 1);  // the foreground stayed as it was
  EXPECT_EQ(g.Bun_hyo_Flg, 0);
  EXPECT_EQ(g.gamenBun_back, 0);
  EXPECT_EQ(g.OL2_f, 1);  // the flags stay until the next transition command
  EXPECT_FALSE(NewPictureHeld(2));
  EXPECT_FALSE(NewPictureHeld(4));
}

// A mask picture that does not load stops the wipe: nothing is committed, its pictures are
// dropped, the error page is not drawn over by the rest of the frame.
TEST_F(TransitionTest, BadMaskStopsTheWipeAndTheFrame) {
  WritePicture("p", 40, 30, 1);
  Put("m.bmp", "BM broken");
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, {0, 200, 0});
  g.hyo_hai = 1;
  g.fade_s = 1;
  g.fade_para = 0;  // a dark screen would cover the page
  Run({u8"＃ワイプパターン"_sj, "m", "", u8"＃ワイプ"_sj, "p", u8"そのまま"_sj, u8"そのまま"_sj,
       ""});
  ASSERT_TRUE(Pages().empty());
  EXPECT_EQ(ComposeFrame(1), 1);  // step 0 needs no mask
  TransitionStep();
  EXPECT_EQ(ComposeFrame(1), 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"マスクのファイル名が違います（パスも確認してください）"_sj);
  EXPECT_EQ(Pages()[0].secondText, "m");
  EXPECT_EQ(g.wipu_f, 0);
  EXPECT_EQ(g.ErrorShowing, 1);
  EXPECT_EQ(At(0, 0), Px({255, 0, 0}));  // the page's red
  EXPECT_FALSE(NewPictureHeld(1));
  EXPECT_EQ(LayerAt(LayerSurface::Haikei, 20, 20), Px({0, 200, 0}));
}

// ---------------------------------------------------------------------------------------------
// Composition step 9 against the steps as written

void CopyWhole(Surface& dst, const Surface& src, bool keyed) {
  platform::CopySurface(dst, 0, 0, src, platform::Rect{0, 0, 640, 480}, keyed);
}

void FillMask(Surface& s) {
  const Rgb& m = MaskColor();
  FillRect(s, 0, 0, 640, 480, m.r, m.g, m.b);
}

void DrawNew(Surface& target, int n, int x, int y) {
  if (NewPicture(n) != nullptr) {
    DrawBitmapAt(target, *NewPicture(n), x, y);
  } else {
    FillMask(target);
  }
}

void ReferenceNewFrame() {
  Surface& work1 = Layer(LayerSurface::Work1);
  Surface& work2 = Layer(LayerSurface::Work2);
  FillRect(work2, 0, 0, 640, 480, 0, 0, 0);
  if (g.OL1_f == 1) {
    DrawNew(work1, 1, g.OL1_iti_X, g.OL1_iti_Y);
    CopyWhole(work2, work1, false);
  } else if (g.hyo_hai == 1) {
    CopyWhole(work2, Layer(LayerSurface::Haikei), false);
  }
  DrawPartialPicture(work2, 1);
  DrawPartialPicture(work2, 2);
  struct L {
    int n, flag, x, y, shown;
    LayerSurface surface;
    int translucent, opacity;
  };
  const L layers[] = {
      {2, g.OL2_f, g.OL2_iti_X, g.OL2_iti_Y, g.hyo_char, LayerSurface::CharData, g.Arufa02_F,
       g.Arufa02},
      {3, g.OL3_f, g.OL3_iti_X, g.OL3_iti_Y, g.hyo_zen, LayerSurface::Zenkei, g.Arufa03_F,
       g.Arufa03},
      {4, g.OL4_f, g.OL4_iti_X, g.OL4_iti_Y, g.hyo_gamenBun, LayerSurface::GamenBun, g.Arufa04_F,
       g.Arufa04},
  };
  for (const L& l : layers) {
    FillMask(work1);
    if (l.flag == 1) {
      DrawNew(work1, l.n, l.x, l.y);
    } else if (l.shown == 1) {
      CopyWhole(work1, Layer(l.surface), true);
    }
    if (l.n == 2) {
      DrawPartialPicture(work1, 3);
      DrawPartialPicture(work1, 4);
    }
    if (l.translucent == 1) {
      BlendLayer(work2, work1, l.opacity);
    } else {
      CopyWhole(work2, work1, true);
    }
  }
  FillMask(work1);
  CopyWhole(work1, BackBuffer(), false);
}

void ReferenceStep() {
  ReferenceNewFrame();
  Surface& work1 = Layer(LayerSurface::Work1);
  if (g.wipu_f != 1) {
    MixFrames(work1, Layer(LayerSurface::Work2), g.fade_para);
    return;
  }
  if (g.wipu_NO > 0) {
    Surface& stage = Layer(LayerSurface::MaskStage);
    ASSERT_EQ(LoadBmpToSurface(PictureForm::kRelative, stage, g.wipu_file[g.wipu_NO - 1], 640, 480),
              1);
    CopyWhole(work1, stage, true);
  }
  CopyWhole(BackBuffer(), Layer(LayerSurface::Work2), false);
  CopyWhole(BackBuffer(), work1, true);
}

std::vector<uint16_t> Pixels(const Surface& s) {
  return std::vector<uint16_t>(s.Pixels(), s.Pixels() + 640 * 480);
}

TEST_F(TransitionTest, FramesMatchTheStepsAsWritten) {
  uint32_t seed = 99;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  // Three mask colours: white, blue with the keys set from it, and blue while the layers keep
  // their white keys (so that staging and drawing straight differ, and the steps must be
  // followed as written).
  for (int maskCase = 0; maskCase < 3; ++maskCase) {
    const Color mask = maskCase == 0 ? kWhite : kBlue;
    SetMaskColor({mask.r, mask.g, mask.b});
    ApplyColorKeys(maskCase == 1 ? mask.r : 255, maskCase == 1 ? mask.g : 255,
                   maskCase == 1 ? mask.b : 255);
    // Layers with holes of the mask colour, the partial strips, the new pictures and a mask
    // picture of black, the mask colour, white and grey parts.
    const LayerSurface layers[] = {LayerSurface::Haikei,      LayerSurface::CharData,
                                   LayerSurface::Zenkei,      LayerSurface::GamenBun,
                                   LayerSurface::BuAniStrip1, LayerSurface::BuAniStrip3};
    int tint = 0;
    for (LayerSurface l : layers) {
      Paint(l, 0, 0, 640, 480, {40 + tint * 30, 200 - tint * 20, 90 + tint * 10});
      Paint(l, 50 + tint * 40, 30, 200, 150, mask);
      Paint(l, 300, 200 + tint * 20, 100, 60, kWhite);
      ++tint;
    }
    WritePicture("n1", 640, 480, 3);
    WritePicture("n2", 200, 160, 4);
    WriteBmp("n3.bmp", 640, 480, [mask](int x, int y) {
      return (x / 40 + y / 40) % 2 == 0 ? mask : Color{x & 0xF8, 100, y & 0xF8};
    });
    WritePicture("n4", 300, 100, 6);
    WriteBmp("w1.bmp", 640, 480, [mask](int x, int y) {
      const int band = (x / 80 + y / 60) % 4;
      return band == 0 ? kBlack : band == 1 ? mask : band == 2 ? kWhite : kGrey;
    });
    WriteBmp("w2.bmp", 320, 240, [](int x, int) { return x < 160 ? kWhite : kBlack; });

    for (int round = 0; round < 12; ++round) {
      FreshState();
      const uint32_t shown = next(16);
      const uint32_t taking = next(16);
      g.hyo_hai = shown & 1;
      g.hyo_char = (shown >> 1) & 1;
      g.hyo_zen = (shown >> 2) & 1;
      g.hyo_gamenBun = (shown >> 3) & 1;
      g.Arufa02_F = static_cast<int>(next(2));
      g.Arufa02 = 50;
      g.Arufa03_F = static_cast<int>(next(2));
      g.Arufa03 = 30;
      g.Arufa04_F = static_cast<int>(next(2));
      g.Arufa04 = 101;
      g.hyo_BuAni_1 = static_cast<int>(next(2));
      g.BuAni_1_NO = 1;
      g.BuAni_1_BX = 100;
      g.BuAni_1_BY = 50;
      g.hyo_BuAni_3 = static_cast<int>(next(2));
      g.BuAni_3_NO = 2;
      g.BuAni_3_BX = -30;
      g.BuAni_3_BY = 400;
      const std::string lines[4] = {
          (taking & 1) != 0 ? "n1" : u8"そのまま"_sj,
          (taking & 2) != 0 ? u8"n2＃Ｘ（-40）＃Ｙ（100）＃"_sj : u8"そのまま"_sj,
          (taking & 4) != 0 ? "n3" : u8"そのまま"_sj,
          (taking & 8) != 0 ? u8"n4＃Ｘ（400）＃Ｙ（420）＃"_sj : u8"そのまま"_sj,
      };
      const bool wipe = next(2) == 1;
      if (wipe) {
        Run({u8"＃ワイプパターン"_sj, "w1", "w2", "", u8"＃ワイプ"_sj, lines[0], lines[1], lines[2],
             lines[3]});
        g.wipu_NO = static_cast<int>(next(3));
      } else {
        Run({u8"＃全オーバーラップ"_sj, lines[0], lines[1], lines[2], lines[3]});
        g.fade_para = static_cast<int>(next(4));
      }
      ASSERT_TRUE(Pages().empty()) << Pages()[0].message << " / " << Pages()[0].secondText;
      // An old frame with a few pixels of the mask colour, which the wipe's holes take.
      Surface& back = BackBuffer();
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          back.Row(y)[x] =
              (x * 7 + y * 13) % 97 == 0 ? Px(mask) : static_cast<uint16_t>(next(65536));
        }
      }
      const std::vector<uint16_t> old = Pixels(back);
      const std::vector<uint16_t> fastNew = Pixels(BuildTransitionFrames());
      DrawTransition();
      const std::vector<uint16_t> fast = Pixels(back);
      std::copy(old.begin(), old.end(), back.Pixels());
      ReferenceStep();
      const std::string what = std::string(wipe ? "wipe" : "overlap") + " mask case " +
                               std::to_string(maskCase) + " round " + std::to_string(round);
      EXPECT_TRUE(fastNew == Pixels(Layer(LayerSurface::Work2))) << what << " new frame";
      EXPECT_TRUE(fast == Pixels(back)) << what;
    }
  }
}

}  // namespace
}  // namespace tsumugi::test
