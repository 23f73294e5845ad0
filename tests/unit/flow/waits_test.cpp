// Timed wait, click position, skip switch and the frame-time measurement.
#include "scenario/waits.h"

#include <gtest/gtest.h>

#include "base/scenario_text.h"
#include "flow_fixture.h"
#include "host/display.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

// Drives the wait, click and skip commands directly on the global engine state: a test sets the
// script lines and g.CurrentLine, calls a command, then checks the fields it left and the error
// pages it raised. Commands read their operands from the lines after the keyword, so the final
// CurrentLine shows how many were consumed.
class WaitsTest : public FlowTest {
 protected:
  void TearDown() override {
    // Must come before the base teardown, while the fixture's window and clock still exist; some
    // tests here create a display.
    ShutdownRelease();
    FlowTest::TearDown();
  }
};

TEST_F(WaitsTest, TimedWaitTakesItsLengthFromAnExpression) {
  DeclareNumber(u8"Ｔ"_sj, 250);
  // With Ｔ at 250 the operand evaluates to 250 * 2 + 1 = 501 milliseconds.
  SetLines({u8"＃時間待ち"_sj, u8"Ｔ＊２＋１"_sj});
  g.CurrentLine = 0;
  // A distinctive clock value, so the recorded start can only have come from the clock.
  mClock.now = 777;
  TimeWaitCommand();
  EXPECT_EQ(g.CurrentLine, 1);
  EXPECT_EQ(g.Jikan_Mati_time, 501);
  EXPECT_EQ(g.Jikan_M_start, 777u);
  EXPECT_EQ(g.Jikan_Mati_s, 1);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(WaitsTest, TimedWaitErrors) {
  SetLines({u8"＃時間待ち"_sj, "", u8"＃時間待ち"_sj, u8"未定義＋１"_sj});
  g.CurrentLine = 0;
  TimeWaitCommand();
  g.CurrentLine = 2;
  TimeWaitCommand();
  // Neither the empty operand nor the failed expression may start the wait.
  EXPECT_EQ(g.Jikan_Mati_s, 0);
  // ASSERT stops the test here, before the indexing below could read past the end.
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[0].message, u8"時間待ちの時間が指定されていません"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"指定単位はミリ秒です"_sj);
  EXPECT_EQ(Pages()[1].message.rfind("ERR", 0), 0u);  // the evaluator's text
  EXPECT_EQ(Pages()[1].secondText, u8"未定義＋１"_sj);
}

TEST_F(WaitsTest, ClickPositionStoresTheClickAndGoesOnAfterTheYLine) {
  // Both start at -1 because the click is at (0, 0); otherwise a store that never happened would
  // look like success.
  DeclareNumber(u8"Ｘ"_sj, -1);
  DeclareNumber(u8"Ｙ"_sj, -1);
  SetLines({u8"＃クリック位置"_sj, u8"Ｘ"_sj, u8"Ｙ"_sj, u8"＃クリック待ち"_sj});
  g.CurrentLine = 0;
  EXPECT_EQ(RunUntilWait(), 1);
  EXPECT_EQ(g.cle_iti_f, 1);
  // The command only arms the wait and stops on the X line; StoreClickPosition reads both variable
  // names later.
  EXPECT_EQ(g.CurrentLine, 1);
  StoreClickPosition(0, 0);
  EXPECT_EQ(g.cle_iti_f, 0);
  EXPECT_EQ(NumberValue(u8"Ｘ"_sj), 0);
  EXPECT_EQ(NumberValue(u8"Ｙ"_sj), 0);
  EXPECT_EQ(g.CurrentLine, 3);  // the next tick runs the line after the Y line
  EXPECT_TRUE(Pages().empty());
}

TEST_F(WaitsTest, ClickPositionErrorsLeaveTheUnusedLinesToRun) {
  struct Case {
    const char* xLine;
    const char* yLine;
    const char* message;
    // 1 means the X line was refused and runs next as a command; 2 means X was accepted and the Y
    // line was refused.
    int lineAfter;
  };
  const Case cases[] = {
      {"", u8"Ｙ"_sj, u8"＃クリック位置のＸを代入する変数が"_sj, 1},
      {u8"無い"_sj, u8"Ｙ"_sj, u8"＃クリック位置のＸを代入する 変数 が宣言されていません"_sj, 1},
      {u8"Ｘ"_sj, "", u8"＃クリック位置のＹを代入する変数が"_sj, 2},
      {u8"Ｘ"_sj, u8"無い"_sj, u8"＃クリック位置のＹを代入する 変数 が宣言されていません"_sj, 2},
  };
  DeclareNumber(u8"Ｘ"_sj, 0);
  DeclareNumber(u8"Ｙ"_sj, 0);
  for (const Case& c : cases) {
    Pages().clear();
    SetLines({u8"＃クリック位置"_sj, c.xLine, c.yLine});
    // Sets up by hand the state ＃クリック位置 leaves while it waits for a click.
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
  SetLines({u8"＃スキップオフ"_sj, u8"＃スキップ"_sj});
  g.CurrentLine = 0;
  SkipCommand();
  EXPECT_EQ(g.skip_f, 0);
  g.CurrentLine = 1;
  SkipCommand();
  EXPECT_EQ(g.skip_f, 1);
}

TEST_F(WaitsTest, MachineCheckStoresTheAverageFrameTime) {
  DeclareNumber(u8"速さ"_sj, 0);
  SetLines({u8"＃マシンチェック"_sj, u8"速さ"_sj});
  ASSERT_EQ(CreateDisplay(), 1);
  g.CurrentLine = 0;
  // Six frames of 17 ms take 102 ms, which averages back to 17.
  mWindow.msPerFrame = 17;
  MachineCheckCommand();
  EXPECT_EQ(NumberValue(u8"速さ"_sj), 17);
  EXPECT_EQ(g.CurrentLine, 1);
}

TEST_F(WaitsTest, MachineCheckShowsItsFramesEvenWithoutAVariable) {
  SetLines({u8"＃マシンチェック"_sj, "", u8"＃マシンチェック"_sj, u8"無い"_sj});
  ASSERT_EQ(CreateDisplay(), 1);
  g.CurrentLine = 0;
  MachineCheckCommand();
  // Checked before the second command because the count keeps growing.
  EXPECT_EQ(mWindow.PresentCount(), 6 + 1);  // six measured frames, then the error page
  g.CurrentLine = 2;
  MachineCheckCommand();
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[0].message, u8"スペックを代入する変数を指定してください"_sj);
  EXPECT_EQ(Pages()[0].secondText, "");
  EXPECT_EQ(Pages()[1].message, u8"該当する変数が宣言されていません"_sj);
  EXPECT_EQ(Pages()[1].secondText, u8"無い"_sj);
}

}  // namespace
}  // namespace tsumugi::test
