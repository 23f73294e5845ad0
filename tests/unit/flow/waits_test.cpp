// Timed wait, click position, skip switch and the frame-time measurement.
#include "scenario/waits.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "host/display.h"
#include "scenario/scenario_text.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

class WaitsTest : public FlowTest {
 protected:
  void TearDown() override {
    ShutdownRelease();
    FlowTest::TearDown();
  }
};

TEST_F(WaitsTest, TimedWaitTakesItsLengthFromAnExpression) {
  DeclareNumber("Ｔ", 250);
  SetLines({"＃時間待ち", "Ｔ＊２＋１"});
  g.CurrentLine = 0;
  clock.now = 777;
  TimeWaitCommand();
  EXPECT_EQ(g.CurrentLine, 1);
  EXPECT_EQ(g.Jikan_Mati_time, 501);
  EXPECT_EQ(g.Jikan_M_start, 777u);
  EXPECT_EQ(g.Jikan_Mati_s, 1);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(WaitsTest, TimedWaitErrors) {
  SetLines({"＃時間待ち", "", "＃時間待ち", "未定義＋１"});
  g.CurrentLine = 0;
  TimeWaitCommand();
  g.CurrentLine = 2;
  TimeWaitCommand();
  EXPECT_EQ(g.Jikan_Mati_s, 0);
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[0].message, "時間待ちの時間が指定されていません");
  EXPECT_EQ(Pages()[0].secondText, "指定単位はミリ秒です");
  EXPECT_EQ(Pages()[1].message.rfind("ERR", 0), 0u);  // the evaluator's text
  EXPECT_EQ(Pages()[1].secondText, "未定義＋１");
}

TEST_F(WaitsTest, ClickPositionStoresTheClickAndGoesOnAfterTheYLine) {
  DeclareNumber("Ｘ", -1);
  DeclareNumber("Ｙ", -1);
  SetLines({"＃クリック位置", "Ｘ", "Ｙ", "＃クリック待ち"});
  g.CurrentLine = 0;
  EXPECT_EQ(RunUntilWait(), 1);
  EXPECT_EQ(g.cle_iti_f, 1);
  EXPECT_EQ(g.CurrentLine, 1);
  StoreClickPosition(0, 0);
  EXPECT_EQ(g.cle_iti_f, 0);
  EXPECT_EQ(NumberValue("Ｘ"), 0);
  EXPECT_EQ(NumberValue("Ｙ"), 0);
  EXPECT_EQ(g.CurrentLine, 3);  // the next tick runs the line after the Y line
  EXPECT_TRUE(Pages().empty());
}

TEST_F(WaitsTest, ClickPositionErrorsLeaveTheUnusedLinesToRun) {
  struct Case {
    const char* xLine;
    const char* yLine;
    const char* message;
    int lineAfter;
  };
  const Case cases[] = {
      {"", "Ｙ", "＃クリック位置のＸを代入する変数が", 1},
      {"無い", "Ｙ", "＃クリック位置のＸを代入する 変数 が宣言されていません", 1},
      {"Ｘ", "", "＃クリック位置のＹを代入する変数が", 2},
      {"Ｘ", "無い", "＃クリック位置のＹを代入する 変数 が宣言されていません", 2},
  };
  DeclareNumber("Ｘ", 0);
  DeclareNumber("Ｙ", 0);
  for (const Case& c : cases) {
    Pages().clear();
    SetLines({"＃クリック位置", c.xLine, c.yLine});
    g.CurrentLine = 1;
    g.cle_iti_f = 1;
    StoreClickPosition(12, 34);
    EXPECT_EQ(g.cle_iti_f, 0);
    EXPECT_EQ(g.CurrentLine, c.lineAfter) << c.message;
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].message, c.message);
  }
}

TEST_F(WaitsTest, SkipSwitch) {
  SetLines({"＃スキップオフ", "＃スキップ"});
  g.CurrentLine = 0;
  SkipCommand();
  EXPECT_EQ(g.skip_f, 0);
  g.CurrentLine = 1;
  SkipCommand();
  EXPECT_EQ(g.skip_f, 1);
}

TEST_F(WaitsTest, MachineCheckStoresTheAverageFrameTime) {
  DeclareNumber("速さ", 0);
  SetLines({"＃マシンチェック", "速さ"});
  ASSERT_EQ(CreateDisplay(), 1);
  g.CurrentLine = 0;
  window.msPerFrame = 17;
  MachineCheckCommand();
  EXPECT_EQ(NumberValue("速さ"), 17);
  EXPECT_EQ(g.CurrentLine, 1);
}

TEST_F(WaitsTest, MachineCheckShowsItsFramesEvenWithoutAVariable) {
  SetLines({"＃マシンチェック", "", "＃マシンチェック", "無い"});
  ASSERT_EQ(CreateDisplay(), 1);
  g.CurrentLine = 0;
  MachineCheckCommand();
  EXPECT_EQ(window.PresentCount(), 6 + 1);  // six measured frames, then the error page
  g.CurrentLine = 2;
  MachineCheckCommand();
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[0].message, "スペックを代入する変数を指定してください");
  EXPECT_EQ(Pages()[0].secondText, "");
  EXPECT_EQ(Pages()[1].message, "該当する変数が宣言されていません");
  EXPECT_EQ(Pages()[1].secondText, "無い");
}

}  // namespace
}  // namespace tsumugi::test
