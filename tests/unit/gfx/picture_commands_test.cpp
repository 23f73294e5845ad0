// The picture commands through the interpreter: their messages, the loader's position, add and
// mask words, the layer flags each command sets, the hidden screens and the colour map, and
// ＃画面's copies and whitening.
#include "gfx/picture_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "compose_fixture.h"
#include "dispatch/interpreter.h"
#include "gfx/blends.h"
#include "gfx/composition.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};

// The test picture "p": 100 x 80, a colour that tells the column and row apart, with a white
// (mask-coloured) square at (60, 0)-(80, 20) and a black one at (80, 0)-(100, 20).
Color PictureColour(int x, int y) {
  if (y < 20 && x >= 60 && x < 80) return kWhite;
  if (y < 20 && x >= 80) return kBlack;
  return {8 + x * 2, 8 + y * 3, 128};
}

class PictureCommandTest : public ComposeTest {
 protected:
  void SetUp() override {
    ComposeTest::SetUp();
    WriteBmp("p.bmp", 100, 80, PictureColour);
    WriteBmp("q.bmp", 640, 480, [](int, int) { return Color{40, 200, 40}; });
  }

  // Runs the lines from line 0 as the frame tick would, each error page dismissed at once.
  // Returns the line the run stopped at (g.CurrentLine after the last command).
  static int Run(const std::vector<std::string>& lines) { return RunLines(lines); }

  static uint16_t PicturePx(int x, int y) { return Px(PictureColour(x, y)); }
  static std::string Sj(const char* text) { return text; }
};

TEST_F(PictureCommandTest, MessagesOfMissingLinesAndPictures) {
  struct Case {
    std::vector<std::string> lines;
    const char* message;
    const char* second;
  };
  const Case cases[] = {
      {{u8"＃人物"_sj, ""}, u8"＃人物のファイルが指定されていません"_sj, ""},
      {{u8"＃前景位置"_sj, "p", ""}, u8"＃前景のＸ位置が指定されていません"_sj, "p"},
      {{u8"＃最前景位置"_sj, "p", "10", ""}, u8"＃最前景のＹ位置が指定されていません"_sj, "p"},
      {{u8"＃隠し画面"_sj, "none"}, u8"＃隠し画面のファイル名が違います"_sj, "none"},
      {{u8"＃人物マスク"_sj, "none"}, u8"＃人物のファイル名が違います"_sj, "none"},
      {{u8"＃最前景裏画面"_sj, ""}, u8"＃最前景裏画面のファイルが指定されていません"_sj, ""},
      {{u8"＃絵"_sj, "none"}, u8"＃絵のファイル名が違います"_sj, "none"},
      {{u8"＃人物位置変更"_sj, ""}, u8"Ｘ位置が指定されていません"_sj, ""},
      {{u8"＃人物位置変更"_sj, "1", ""}, u8"Ｙ位置が指定されていません"_sj, ""},
      {{u8"＃画面"_sj, "none"}, u8"元画面が指定されていません"_sj, "none"},
      {{u8"＃画面コピー"_sj, u8"絵"_sj, "none"}, u8"先画面が指定されていません"_sj, "none"},
      {{u8"＃画面半透明位置"_sj, u8"絵"_sj, ""},
       u8"画面半透明のＸ位置がおかしいです"_sj,
       u8"指定されていません"_sj},
      {{u8"＃画面半透明位置"_sj, u8"絵"_sj, "0", ""},
       u8"画面半透明のＹ位置がおかしいです"_sj,
       u8"指定されていません"_sj},
      {{u8"＃画面半透明位置"_sj, u8"絵"_sj, "0", "0", ""},
       u8"画面半透明の幅がおかしいです"_sj,
       u8"指定されていません"_sj},
      {{u8"＃画面半透明位置"_sj, u8"絵"_sj, "0", "0", "1", ""},
       u8"画面半透明の高さがおかしいです"_sj,
       u8"指定されていません"_sj},
  };
  for (const Case& c : cases) {
    Pages().clear();
    Run(c.lines);
    ASSERT_EQ(Pages().size(), 1u) << c.lines[0];
    EXPECT_EQ(Pages()[0].message, c.message) << c.lines[0];
    EXPECT_EQ(Pages()[0].secondText, c.second) << c.lines[0];
  }
}

// An expression error on a position line is reported and counts as 0; on a whitening line it
// is the second text of the command's own message and ends the command.
TEST_F(PictureCommandTest, ExpressionErrorsOnParameterLines) {
  Run({u8"＃人物位置"_sj, "p", u8"未宣言"_sj, "10"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_NE(Pages()[0].message.find("ERR"), std::string::npos);
  EXPECT_EQ(Pages()[0].secondText, u8"未宣言"_sj);
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 0, 10), PicturePx(0, 0));

  Pages().clear();
  Run({u8"＃人物位置変更"_sj, u8"未宣言"_sj, "-20"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(g.jin_iti_henkouX, 0);
  EXPECT_EQ(g.jin_iti_henkouY, -20);

  Pages().clear();
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, {64, 64, 64});
  Run({u8"＃画面半透明位置"_sj, u8"絵"_sj, "0", "0", u8"未宣言"_sj});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"画面半透明の幅がおかしいです"_sj);
  EXPECT_NE(Pages()[0].secondText.find("ERR"), std::string::npos);
  EXPECT_EQ(LayerAt(LayerSurface::Haikei, 0, 0), Px({64, 64, 64}));
}

TEST_F(PictureCommandTest, LoaderPositionsAddAndMask) {
  const uint16_t mask = Px(kWhite);
  // Plain: the picture at (0, 0), the rest of the layer in the mask colour.
  EXPECT_EQ(Run({u8"＃人物"_sj, "p"}), 2);
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 0, 0), PicturePx(0, 0));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 99, 79), PicturePx(99, 79));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 100, 0), mask);
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 85, 5), Px(kBlack));

  // Positioned left and down: the left 30 columns are cut.
  EXPECT_EQ(Run({u8"＃人物位置"_sj, "p", "-30", "20"}), 4);
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 0, 20), PicturePx(30, 0));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 69, 99), PicturePx(99, 79));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 0, 19), mask);

  // Past the edges the position stops at 639 and 479: one pixel shows.
  Run({u8"＃人物位置"_sj, "p", "700", "480"});
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 639, 479), PicturePx(0, 0));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 638, 479), mask);

  // 追加 keeps what the layer holds; the picture's mask-coloured parts stay transparent.
  Run({u8"＃人物"_sj, "q"});
  Run({u8"＃人物追加位置"_sj, "p", "200", "100"});
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 0, 0), Px({40, 200, 40}));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 200, 100), PicturePx(0, 0));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 265, 105), Px({40, 200, 40}));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 285, 105), Px(kBlack));

  // マスク adds, with black transparent instead; the rest of the staging stays mask-coloured
  // and so transparent on the layer.
  Run({u8"＃人物"_sj, "q"});
  Run({u8"＃人物マスク"_sj, "p"});
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 0, 0), PicturePx(0, 0));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 85, 5), Px({40, 200, 40}));
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 300, 300), mask);
  EXPECT_EQ(LayerAt(LayerSurface::CharData, 65, 5), mask);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(PictureCommandTest, CommandsSetTheLayerState) {
  struct Flag {
    int* field;
    int value;
  };
  struct Case {
    std::vector<std::string> lines;
    std::vector<Flag> before;
    std::vector<Flag> after;
  };
  const Case cases[] = {
      {{u8"＃絵"_sj, "q"}, {{&g.hyo_hai, 0}, {&g.scr1_s, 1}}, {{&g.hyo_hai, 1}, {&g.scr1_s, 0}}},
      {{u8"＃人物"_sj, "p"},
       {{&g.ani_s, 1}, {&g.ani_NO, 2}, {&g.scr2_s, 1}, {&g.hyo_char, 0}},
       {{&g.ani_s, 0}, {&g.ani_NO, 0}, {&g.scr2_s, 0}, {&g.hyo_char, 1}}},
      // A failed load leaves the layer visible, in its mask-colour fill.
      {{u8"＃人物"_sj, "none"}, {{&g.hyo_char, 0}}, {{&g.hyo_char, 1}}},
      {{u8"＃前景"_sj, "p"},
       {{&g.ZenAni_s, 1}, {&g.ZenAni_NO, 1}, {&g.scr3_s, 1}, {&g.hyo_zen, 0}},
       {{&g.ZenAni_s, 0}, {&g.ZenAni_NO, 0}, {&g.scr3_s, 0}, {&g.hyo_zen, 1}}},
      {{u8"＃最前景"_sj, "p"},
       {{&g.Bun_hyo_Flg, 1}, {&g.hyo_gamenBun, 0}, {&g.gamenBun_back, 1}},
       {{&g.Bun_hyo_Flg, 0}, {&g.hyo_gamenBun, 1}, {&g.gamenBun_back, 0}}},
      {{u8"＃隠し画面"_sj, "p"},
       {{&g.hyo_char, 0}, {&g.hyo_hai, 0}},
       {{&g.hyo_char, 0}, {&g.hyo_hai, 0}}},
      {{u8"＃人物位置変更"_sj, "50", "-20"},
       {{&g.hyo_char, 0}},
       {{&g.hyo_char, 0}, {&g.jin_iti_henkouX, 50}, {&g.jin_iti_henkouY, -20}}},
      {{u8"＃人物位置変更"_sj, "640", "480"},
       {},
       {{&g.jin_iti_henkouX, 639}, {&g.jin_iti_henkouY, 479}}},
      {{u8"＃絵オフ"_sj}, {{&g.hyo_hai, 1}, {&g.scr1_s, 1}}, {{&g.hyo_hai, 0}, {&g.scr1_s, 0}}},
      {{u8"＃人物オフ"_sj}, {{&g.hyo_char, 1}, {&g.scr2_s, 1}}, {{&g.hyo_char, 0}, {&g.scr2_s, 0}}},
      {{u8"＃前景オフ"_sj}, {{&g.hyo_zen, 1}, {&g.scr3_s, 1}}, {{&g.hyo_zen, 0}, {&g.scr3_s, 0}}},
      {{u8"＃最前景オフ"_sj}, {{&g.hyo_gamenBun, 1}}, {{&g.hyo_gamenBun, 0}}},
      {{u8"＃文章オフ"_sj}, {{&g.hyo_gamenBun, 1}}, {{&g.hyo_gamenBun, 0}}},
      {{u8"＃文章半透明オン"_sj}, {{&g.gamenBun_back, 0}}, {{&g.gamenBun_back, 1}}},
      {{u8"＃文章半透明オフ"_sj}, {{&g.gamenBun_back, 1}}, {{&g.gamenBun_back, 0}}},
  };
  for (const Case& c : cases) {
    for (const Flag& f : c.before) *f.field = f.value;
    Run(c.lines);
    for (const Flag& f : c.after) EXPECT_EQ(*f.field, f.value) << c.lines[0];
  }
}

// The picture commands redraw the frame; the offset, the translucency switch of full-screen
// text and ＃画面 wait for the next frame.
TEST_F(PictureCommandTest, WhichCommandsRedraw) {
  struct Case {
    std::vector<std::string> lines;
    int frames;
  };
  const Case cases[] = {
      {{u8"＃絵"_sj, "q"}, 1},
      {{u8"＃人物"_sj, "p"}, 1},
      {{u8"＃前景追加"_sj, "p"}, 1},
      {{u8"＃最前景位置"_sj, "p", "1", "1"}, 1},
      {{u8"＃隠し画面"_sj, "p"}, 1},
      {{u8"＃前景裏画面"_sj, "p"}, 1},
      {{u8"＃前景裏画面オフ"_sj}, 0},
      {{u8"＃絵オフ"_sj}, 1},
      {{u8"＃前景オフ"_sj}, 1},
      {{u8"＃文章オフ"_sj}, 1},
      {{u8"＃人物位置変更"_sj, "1", "1"}, 0},
      {{u8"＃文章半透明オン"_sj}, 0},
      {{u8"＃画面"_sj, u8"絵"_sj, u8"人物"_sj}, 0},
  };
  for (const Case& c : cases) {
    const int before = mPlatform.window.PresentCount();
    Run(c.lines);
    EXPECT_EQ(mPlatform.window.PresentCount() - before, c.frames) << c.lines[0];
  }
}

TEST_F(PictureCommandTest, HiddenScreensFeedTheColorMap) {
  struct Screen {
    const char* keyword;
    const char* off;
    int* flag;
    LayerSurface surface;
  };
  const Screen screens[] = {
      {u8"＃絵裏画面"_sj, u8"＃絵裏画面オフ"_sj, &g.ura_e_f, LayerSurface::CharData1},
      {u8"＃人物裏画面"_sj, u8"＃人物裏画面オフ"_sj, &g.ura_jin_f, LayerSurface::CharData2},
      {u8"＃前景裏画面"_sj, u8"＃前景裏画面オフ"_sj, &g.ura_zen_f, LayerSurface::CharData3},
      {u8"＃最前景裏画面"_sj, u8"＃最前景裏画面オフ"_sj, &g.ura_Saizen_f, LayerSurface::Zenkei1},
  };
  for (const Screen& s : screens) {
    EXPECT_EQ(Run({s.keyword, "p"}), 2);
    EXPECT_EQ(*s.flag, 1) << s.keyword;
    EXPECT_EQ(LayerAt(s.surface, 10, 30), PicturePx(10, 30)) << s.keyword;
    EXPECT_EQ(LayerAt(LayerSurface::ColorMap, 10, 30), PicturePx(10, 30)) << s.keyword;
    EXPECT_EQ(Run({s.off}), 1);
    EXPECT_EQ(*s.flag, 0) << s.keyword;
    EXPECT_EQ(LayerAt(LayerSurface::ColorMap, 10, 30), Px(kWhite)) << s.keyword;
  }
  EXPECT_TRUE(Pages().empty());
}

// The hidden screens share their surfaces with the animation frames: refused while the
// animation runs, and nothing else happens.
TEST_F(PictureCommandTest, HiddenScreensAreRefusedWhileTheirAnimationRuns) {
  struct Case {
    const char* line;
    int* animation;
    int* flag;
    const char* message;
    const char* second;
  };
  const Case cases[] = {
      {u8"＃絵裏画面"_sj, &g.ani_s, &g.ura_e_f,
       u8"人物アニメ使用時には＃絵裏画面～＃人物裏画面は使えません"_sj,
       u8"一度人物アニメをオフしてから使ってください"_sj},
      {u8"＃人物裏画面オフ"_sj, &g.ani_s, &g.ura_jin_f,
       u8"人物アニメ使用時には＃絵裏画面～＃人物裏画面は使えません"_sj,
       u8"一度人物アニメをオフしてから使ってください"_sj},
      {u8"＃前景裏画面"_sj, &g.ani_s, &g.ura_zen_f,
       u8"人物アニメ使用時には＃絵裏画面～＃人物裏画面は使えません"_sj,
       u8"一度人物アニメをオフしてから使ってください"_sj},
      {u8"＃最前景裏画面"_sj, &g.ZenAni_s, &g.ura_Saizen_f,
       u8"前景アニメ使用時には＃最前景裏画面は使えません"_sj,
       u8"一度前景アニメをオフしてから使ってください"_sj},
  };
  for (const Case& c : cases) {
    Pages().clear();
    *c.animation = 1;
    *c.flag = 1;
    Paint(LayerSurface::ColorMap, 0, 0, 1, 1, kBlack);
    // The picture line is not consumed: it runs as a line of its own (and is reported too).
    Run({c.line, "p"});
    ASSERT_GE(Pages().size(), 1u) << c.line;
    EXPECT_EQ(Pages()[0].message, c.message);
    EXPECT_EQ(Pages()[0].secondText, c.second);
    EXPECT_EQ(*c.flag, 1) << c.line;
    EXPECT_EQ(LayerAt(LayerSurface::ColorMap, 0, 0), Px(kBlack)) << c.line;
    *c.animation = 0;
  }
  // The person animation does not stop ＃最前景裏画面, nor the foreground one the others.
  g.ani_s = 1;
  Pages().clear();
  Run({u8"＃最前景裏画面"_sj, "p"});
  g.ani_s = 0;
  g.ZenAni_s = 1;
  Run({u8"＃絵裏画面"_sj, "p"});
  EXPECT_TRUE(Pages().empty());
}

TEST_F(PictureCommandTest, ScreenCopiesWholeScreensUnkeyed) {
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, {200, 40, 40});
  Paint(LayerSurface::Haikei, 0, 0, 10, 10, kWhite);
  Paint(LayerSurface::CharData, 0, 0, 640, 480, {40, 40, 200});
  Paint(LayerSurface::GamenBun, 0, 0, 640, 480, {40, 200, 200});
  struct Case {
    std::vector<std::string> lines;
    LayerSurface source;
    LayerSurface destination;
    std::vector<int*> madeVisible;
  };
  const Case cases[] = {
      {{u8"＃画面コピー"_sj, u8"絵"_sj, u8"隠し画面"_sj},
       LayerSurface::Haikei,
       LayerSurface::Kakushi,
       {&g.hyo_hai}},
      {{u8"＃画面入れ替え"_sj, u8"人物"_sj, u8"前景"_sj},
       LayerSurface::CharData,
       LayerSurface::Zenkei,
       {&g.hyo_char, &g.hyo_zen}},
      // 最前景 is searched before 前景, which it contains.
      {{u8"＃画面"_sj, u8"最前景"_sj, u8"絵"_sj},
       LayerSurface::GamenBun,
       LayerSurface::Haikei,
       {&g.hyo_gamenBun, &g.hyo_hai}},
      // コピー decides before 半透明.
      {{u8"＃画面コピー半透明"_sj, u8"隠し画面"_sj, u8"人物"_sj},
       LayerSurface::Kakushi,
       LayerSurface::CharData,
       {&g.hyo_char}},
  };
  for (const Case& c : cases) {
    g.hyo_hai = g.hyo_char = g.hyo_zen = g.hyo_gamenBun = 0;
    EXPECT_EQ(Run(c.lines), 3) << c.lines[0];
    for (int y : {0, 5, 479}) {
      for (int x : {0, 5, 639}) {
        EXPECT_EQ(LayerAt(c.destination, x, y), LayerAt(c.source, x, y)) << c.lines[0];
      }
    }
    for (int* flag : c.madeVisible) EXPECT_EQ(*flag, 1) << c.lines[0];
  }
  EXPECT_TRUE(Pages().empty());
}

TEST_F(PictureCommandTest, ScreenCopyOfTheWholeScreenTakesTheComposedFrame) {
  Paint(LayerSurface::Haikei, 0, 0, 640, 480, {200, 40, 40});
  ClearToMask(LayerSurface::CharData);
  Paint(LayerSurface::CharData, 100, 100, 10, 10, {40, 40, 200});
  g.hyo_hai = 1;
  g.hyo_char = 1;
  g.hyo_moji = 1;  // the dialogue window's translucent background is in the frame too
  Run({u8"＃画面コピー"_sj, u8"全画面"_sj, u8"隠し画面"_sj});
  ComposeFrame(0);
  for (int y : {0, 105, 400}) {
    for (int x : {0, 105, 300}) EXPECT_EQ(LayerAt(LayerSurface::Kakushi, x, y), At(x, y));
  }
  EXPECT_NE(LayerAt(LayerSurface::Kakushi, 300, 400), Px({200, 40, 40}));
}

TEST_F(PictureCommandTest, ScreenWhiteningWholeAndClippedRectangles) {
  const Color ground{64, 128, 32};
  platform::Surface oracle(2, 1);
  oracle.FillAll(Px(ground));
  LightenRect(oracle, 0, 0, 2, 1, 2);
  const uint16_t light = oracle.Row(0)[0];
  ASSERT_NE(light, Px(ground));
  struct Case {
    std::vector<std::string> lines;
    int consumed;
    std::vector<std::pair<int, int>> lightened;
    std::vector<std::pair<int, int>> unchanged;
  };
  const Case cases[] = {
      {{u8"＃画面半透明"_sj, u8"前景"_sj}, 2, {{0, 0}, {639, 479}}, {}},
      {{u8"＃画面半透明位置"_sj, u8"前景"_sj, "10", "20", "30", "40"},
       6,
       {{10, 20}, {38, 59}},
       {{9, 20}, {10, 19}, {40, 20}, {10, 60}}},
      // Cut to the screen: X and Y into 0..640 and 0..480, sizes at least 0.
      {{u8"＃画面半透明位置"_sj, u8"前景"_sj, "-10", "470", "50", "100"},
       6,
       {{0, 470}, {48, 479}},
       {{50, 470}, {0, 469}}},
      {{u8"＃画面半透明位置"_sj, u8"前景"_sj, "600", "0", "-5", "480"},
       6,
       {},
       {{600, 0}, {639, 0}}},
      {{u8"＃画面半透明位置"_sj, u8"前景"_sj, "700", "0", "50", "50"}, 6, {}, {{639, 0}}},
  };
  for (const Case& c : cases) {
    Paint(LayerSurface::Zenkei, 0, 0, 640, 480, ground);
    g.hyo_zen = 0;
    EXPECT_EQ(Run(c.lines), c.consumed) << c.lines.size();
    EXPECT_EQ(g.hyo_zen, 1);
    for (auto [x, y] : c.lightened) {
      EXPECT_EQ(LayerAt(LayerSurface::Zenkei, x, y), light)
          << c.lines.size() << " " << x << "," << y;
    }
    for (auto [x, y] : c.unchanged) {
      EXPECT_EQ(LayerAt(LayerSurface::Zenkei, x, y), Px(ground)) << x << "," << y;
    }
  }
  EXPECT_TRUE(Pages().empty());
}

}  // namespace
}  // namespace tsumugi::test
