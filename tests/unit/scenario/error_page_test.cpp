// The error page: what it draws into the back buffer, the texts and where they go, the flags
// it sets, the observer, and ＃エラーオフ.
#include <string>

#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/pixel_format.h"
#include "base/stack.h"
#include "host/display.h"
#include "platform/inert_services.h"
#include "platform/sjis_literal.h"
#include "platform/surface.h"
#include "scenario_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

// Raises error pages through ErrorReport and checks the result in four places: pixels read from
// BackBuffer(), the texts recorded by mText, the pages collected by Pages(), and the flags in g.
// The display is created after the base set-up and released before the base tear-down, so it
// exists only while the headless platform does. The remaining tests vary one condition each: an
// overlong path, errors switched off, and a text service that draws nothing.
class ErrorPageTest : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    ASSERT_EQ(CreateDisplay(), 1);
  }
  void TearDown() override {
    ShutdownRelease();
    ScenarioTest::TearDown();
  }
};

constexpr uint16_t kRed = platform::RgbTo565(255, 0, 0);
constexpr uint16_t kWhite = platform::RgbTo565(255, 255, 255);

TEST_F(ErrorPageTest, DrawsRedPageWithWhiteBoxAndTexts) {
  SetScenarioName(0, "start.st1");
  SetScenarioName(2, "sub.st1");
  // The page names the scenario at the current stack level, so sub.st1 from level 2 is expected
  // and start.st1 from level 0 must not appear.
  g.StackLevel = 2;
  // CurrentLine counts from 0 and the page counts from 1, so 41 is shown as 42.
  g.CurrentLine = 41;
  std::snprintf(g.tx_path, sizeof g.tx_path, "%s", "scen\\");
  std::snprintf(g.bm_path, sizeof g.bm_path, "%s", "pic\\");
  std::snprintf(g.md_path, sizeof g.md_path, "%s", "midi\\");

  ErrorReport(u8"メッセージ"_sj, u8"２番目"_sj);

  platform::Surface& back = BackBuffer();
  // The probes sit on both sides of each box edge: x 19 is red and 20 white, 619 white and 620
  // red, y 249 red and 250 white, 459 white and 460 red.
  const struct {
    int x;
    int y;
    uint16_t pixel;
  } probes[] = {{0, 0, kRed},      {639, 479, kRed},   {19, 300, kRed},
                {620, 300, kRed},  {300, 249, kRed},   {300, 460, kRed},
                {20, 250, kWhite}, {619, 459, kWhite}, {600, 255, kWhite}};
  for (const auto& p : probes) EXPECT_EQ(back.Row(p.y)[p.x], p.pixel) << p.x << "," << p.y;

  // Texts are compared by index, so their drawing order matters too. wv_path is not set here,
  // which is why the sound row has empty brackets.
  const struct {
    int x;
    int y;
    std::string text;
  } expected[] = {
      {100, 100, u8"メッセージ"_sj},
      {100, 150, u8"２番目"_sj},
      {20, 250, u8"●詳しい情報---------------------------------------------"_sj},
      {50, 270, "sub.st1"},
      {50, 290, u8"42 行目が間違っています"_sj},
      {20, 330, u8"●現在のパス（ファイルの場所）"_sj},
      {50, 350, u8"シナリオのパス 「scen\\」"_sj},
      {50, 370, u8"絵のパス       「pic\\」"_sj},
      {50, 390, u8"音のパス       「」"_sj},
      {50, 410, u8"MIDIのパス     「midi\\」"_sj},
  };
  ASSERT_EQ(mText.drawn.size(), std::size(expected));
  for (size_t i = 0; i < mText.drawn.size(); ++i) {
    const DrawnText& d = mText.drawn[i];
    EXPECT_EQ(d.x, expected[i].x) << i;
    EXPECT_EQ(d.y, expected[i].y) << i;
    EXPECT_EQ(d.text, expected[i].text) << i;
    EXPECT_EQ(d.font, mText.DefaultFont());
    EXPECT_TRUE(d.style.opaque);
    EXPECT_EQ(d.style.r + d.style.g + d.style.b, 0);
    EXPECT_EQ(d.style.bgR + d.style.bgG + d.style.bgB, 3 * 255);
  }

  EXPECT_EQ(mPlatform.window.PresentCount(), 1);
  EXPECT_EQ(mPlatform.window.BeepCount(), 1);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.ErrorShowing, 1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].lineNumber, 42);
  EXPECT_EQ(Pages()[0].fileName, "sub.st1");
  EXPECT_EQ(Pages()[0].message, u8"メッセージ"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"２番目"_sj);
}

TEST_F(ErrorPageTest, LongPathIsCutToBuffer) {
  std::string longPath(254, 'p');
  std::snprintf(g.wv_path, sizeof g.wv_path, "%s", longPath.c_str());
  ErrorReport("m", "s");
  ASSERT_EQ(mText.drawn.size(), 10u);
  // Entry 8 is the sound path row. Its label and opening bracket take 17 bytes, the path 254 and
  // the closing bracket 2, 273 in all, so the text has to be cut to 255.
  EXPECT_EQ(mText.drawn[8].text.size(), 255u);
}

TEST_F(ErrorPageTest, ErrorsOffShowsAndChangesNothing) {
  g.err_OFF = 1;
  // The marker colour differs from the page's red, so a page drawn despite err_OFF would show at
  // pixel 0,0.
  BackBuffer().FillAll(0x1234);
  ErrorReport("m", "s");
  EXPECT_EQ(BackBuffer().Row(0)[0], 0x1234);
  EXPECT_TRUE(mText.drawn.empty());
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(mPlatform.window.BeepCount(), 0);
  EXPECT_EQ(g.clk_mati, 0);
  EXPECT_EQ(g.ErrorShowing, 0);
}

TEST_F(ErrorPageTest, WithoutTextDrawingThePageStillShowsAndWaits) {
  // The inert text service draws nothing; the red page and its wait do not depend on it.
  platform::Plat().text = &platform::InertTextService();
  ErrorReport("m", "s");
  EXPECT_EQ(BackBuffer().Row(0)[0], RgbToPixel(255, 0, 0));
  EXPECT_EQ(g.ErrorShowing, 1);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(Pages().size(), 1u);
}

}  // namespace
}  // namespace tsumugi::test
