// The frame tick: what runs while an error page shows or a wait holds, the end of the start
// scenario, the return from a sub-scenario and the line-number repairs.
#include <cstring>

#include "base/scenario_text.h"
#include "base/stack.h"
#include "host/main_loop.h"
#include "host_fixture.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using FrameTickTest = HostTest;

TEST_F(FrameTickTest, NoLineExecutesWhileAnErrorPageShows) {
  OpenDisplay();
  LoadText("start.txt", "//a\n//b\n//c\n");
  g.CurrentLine = 2;
  g.ErrorShowing = 1;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(FrameTick().waited);
  EXPECT_EQ(g.CurrentLine, 2);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(FrameTickTest, EveryWaitFlagStopsExecution) {
  int EngineState::*const flags[] = {
      &EngineState::clk_mati,     &EngineState::sentaku_s,     &EngineState::G_Sentaku_s,
      &EngineState::Jikan_Mati_s, &EngineState::fadeIn_s,      &EngineState::fadeOut_s,
      &EngineState::Gousei_s,     &EngineState::TextInputOpen, &EngineState::wipu_f,
      &EngineState::scr1_cle_f,   &EngineState::scr2_cle_f,    &EngineState::scr3_cle_f,
      &EngineState::cle_iti_f,    &EngineState::iti_moji_Hyou, &EngineState::iti_kaiP_F,
      &EngineState::tipinngu_F,   &EngineState::map_f,         &EngineState::move_F,
  };
  OpenDisplay();
  LoadText("start.txt", "//a\n//b\n//c\n");
  for (auto flag : flags) {
    g.CurrentLine = 1;
    g.Jikan_Mati_time = 1 << 30;  // the timed wait must not run out during the test
    g.Jikan_M_start = mPlatform.clock.Ticks();
    g.*flag = 1;
    EXPECT_TRUE(FrameTick().waited);
    EXPECT_EQ(g.CurrentLine, 1);
    g.*flag = 0;
  }
  // A choice inside a running choice scenario does not hold execution.
  g.sentaku_s = 1;
  g.sen_sinario_kidoF = 1;
  EXPECT_FALSE(FrameTick().waited);
  EXPECT_EQ(g.CurrentLine, 2);
}

TEST_F(FrameTickTest, TimedWaitEndsOneTickAfterItsTime) {
  OpenDisplay();
  LoadText("start.txt", "//a\n");
  g.CurrentLine = 1;
  g.Jikan_Mati_s = 1;
  g.Jikan_M_start = mPlatform.clock.Ticks();
  g.Jikan_Mati_time = 10;
  mPlatform.clock.Advance(10);
  FrameTick();
  EXPECT_EQ(g.Jikan_Mati_s, 1);  // 10 ms have passed, not more
  mPlatform.clock.Advance(1);
  EXPECT_TRUE(FrameTick().waited);
  EXPECT_EQ(g.Jikan_Mati_s, 0);
  EXPECT_FALSE(FrameTick().waited);
}

TEST_F(FrameTickTest, StartScenarioRunningOutRestartsWithItsMessage) {
  OpenDisplay();
  LoadText("start.txt", "//a\n");  // LineCount 4
  SetScenarioName(0, "start.txt");
  int ticks = 0;
  while (Pages().empty() && ticks < 10) {
    FrameTick();
    ++ticks;
  }
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(ticks, 4);  // the last of the four lines is the one whose tick ends the file
  EXPECT_EQ(Pages()[0].message, u8"シナリオが終了しました。"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"始めから実行します。"_sj);
  EXPECT_EQ(g.CurrentLine, 0);
  EXPECT_EQ(g.RestartedAfterEnd, 1);
  EXPECT_EQ(g.ErrorShowing, 1);
}

TEST_F(FrameTickTest, RestartedScenarioIsNotBlockCheckedAgain) {
  OpenDisplay();
  LoadText("start.txt", u8"＃＃＃＃\n"_sj);
  g.RestartedAfterEnd = 1;
  FrameTick();
  for (const Page& page : Pages()) {
    EXPECT_EQ(std::strstr(page.message.c_str(), u8"「＃＃＃＃」が多いか"_sj), nullptr);
  }
  // Without the restart flag, line 0 is checked.
  Pages().clear();
  g.RestartedAfterEnd = 0;
  g.ErrorShowing = 0;
  g.CurrentLine = 0;
  FrameTick();
  ASSERT_FALSE(Pages().empty());
  EXPECT_EQ(Pages()[0].message, u8"「＃＃＃＃」が多いか位置が違います。"_sj);
}

struct ReturnCase {
  int kyousei;
  int expectedLine;
};

class SubScenarioReturnTest : public HostTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(SubScenarioReturnTest, ResumesAfterTheCallingLines) {
  OpenDisplay();
  Put("caller.txt", "caller line 0\n");
  LoadText("sub.txt", "//sub\n");
  SetScenarioName(0, "caller.txt");
  ScenarioStack[0].returnLine = 10;
  SetScenarioName(1, "sub.txt");
  g.StackLevel = 1;
  g.sen_sinario_kidoF = 1;
  g.sen_sinario_spt_k = 0;
  g.dokodemo_kyousei_F = GetParam().kyousei;
  g.CurrentLine = g.LineCount - 1;
  FrameTick();
  EXPECT_EQ(g.StackLevel, 0);
  EXPECT_EQ(g.CurrentLine, GetParam().expectedLine);
  EXPECT_EQ(g.dokodemo_kyousei_F, 0);
  EXPECT_EQ(g.sen_sinario_kidoF, 0);
  EXPECT_STREQ(ScenarioLine(0), "caller line 0");
  EXPECT_TRUE(Pages().empty());
}

INSTANTIATE_TEST_SUITE_P(Returns, SubScenarioReturnTest,
                         ::testing::Values(ReturnCase{0, 11}, ReturnCase{1, 12}));

TEST_F(FrameTickTest, ReturnToAMissingCallerIsReported) {
  OpenDisplay();
  LoadText("sub.txt", "//sub\n");
  SetScenarioName(0, "gone.txt");
  SetScenarioName(1, "sub.txt");
  g.StackLevel = 1;
  g.CurrentLine = g.LineCount - 1;
  FrameTick();
  ASSERT_FALSE(Pages().empty());
  EXPECT_EQ(Pages().back().message, u8"前のシナリオが見つかりません"_sj);
  EXPECT_EQ(Pages().back().secondText, "gone.txt");
}

TEST_F(FrameTickTest, LineNumberRepairs) {
  OpenDisplay();
  LoadText("start.txt", "//a\n");
  g.LineCount = 4600;
  g.CurrentLine = 4509;
  FrameTick();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"シナリオが４５００行を超えました"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"予期しないエラーです"_sj);
  EXPECT_EQ(g.CurrentLine, 0);

  Pages().clear();
  g.ErrorShowing = 0;
  g.clk_mati = 0;
  g.CurrentLine = -5;
  FrameTick();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"シナリオがマイナスになりました"_sj);
  EXPECT_EQ(g.CurrentLine, -4);

  Pages().clear();
  g.ErrorShowing = 0;
  g.clk_mati = 0;
  g.LineCount = 4;
  g.CurrentLine = 3;
  g.StackLevel = -1;
  FrameTick();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"シナリオＮＯがマイナスになりました"_sj);
  EXPECT_EQ(g.StackLevel, 0);
  EXPECT_EQ(g.CurrentLine, 0);
}

TEST_F(FrameTickTest, ClickMarkFollowsTheClickWaits) {
  OpenDisplay();
  LoadText("start.txt", "//a\n");
  g.CurrentLine = 1;
  g.Kle_M_s = 1;
  g.clk_mati = 1;
  FrameTick();
  EXPECT_EQ(g.hyo_Kle_M, 1);
  g.sentaku_s = 1;  // a choice is no plain click wait
  FrameTick();
  EXPECT_EQ(g.hyo_Kle_M, 0);
  g.scr2_cle_f = 1;
  FrameTick();
  EXPECT_EQ(g.hyo_Kle_M, 1);
}

// The system cursor hides while the normal pseudo cursor shows over the window. In windowed
// mode the tick notices the mouse leaving the window; only a window message brings it back.
TEST_F(FrameTickTest, SystemCursorHidesUnderThePseudoCursor) {
  OpenDisplay();
  LoadText("start.txt", "//a\n");
  g.CurrentLine = 1;
  g.clk_mati = 1;
  FrameTick();
  EXPECT_TRUE(mPlatform.window.CursorVisible());
  g.Mouse_Cursol_1F = 1;
  FrameTick();
  EXPECT_FALSE(mPlatform.window.CursorVisible());

  mPlatform.window.SetMouseInside(false);
  g.WindowMode = 0;  // full screen: the mouse cannot leave
  FrameTick();
  EXPECT_EQ(g.MouseInWindow, 1);
  g.WindowMode = 1;
  FrameTick();
  EXPECT_EQ(g.MouseInWindow, 0);
  EXPECT_TRUE(mPlatform.window.CursorVisible());
  mPlatform.window.SetMouseInside(true);
  FrameTick();
  EXPECT_EQ(g.MouseInWindow, 0);
}

}  // namespace
}  // namespace tsumugi::test
