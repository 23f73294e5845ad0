// The time limit of a choice: its messages, the time-out on a clock that wraps past 2^32, a
// click just before it, and a missing ＃0.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "choice/choice_time_limit.h"
#include "choice_fixture.h"
#include "host/frame_tick.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using TimeLimitTest = ChoiceTest;

// Each case gives a limit that can't be used: an unclosed bracket, a negative time, a division by
// zero. The choice must still open (sentaku_s 1) but with no limit running (sentaku_TimeUp_s 0),
// after one error page.
TEST_F(TimeLimitTest, BadLimitsAreReportedAndTheChoiceWaitsWithoutOne) {
  struct Case {
    std::string command;
    std::string message;
    std::string second;
  };
  const Case cases[] = {
      {u8"＃選択＃時間（3000"_sj, u8"＃選択時の「時間」は ＃時間（ ）＃ で囲んでください"_sj,
       u8"＃選択＃時間（3000"_sj},
      {u8"＃選択＃時間（-5）＃"_sj, u8"時間制限の時間がマイナスです"_sj,
       u8"＃選択＃時間（-5）＃"_sj},
      {u8"＃選択＃時間（1/0）＃"_sj, "", "1/0"},  // the evaluator's text comes first
  };
  for (const Case& c : cases) {
    // The fixture is set up once per test, so without this reset a case would start with the
    // previous case's choice still open.
    ResetEngineState();
    Pages().clear();
    SetLines(Block(c.command, Options(2), 2));
    TickUntilWait();
    ASSERT_EQ(Pages().size(), 1u) << c.second;
    if (!c.message.empty()) {
      EXPECT_EQ(Pages()[0].message, c.message);
    }
    EXPECT_EQ(Pages()[0].secondText, c.second);
    EXPECT_EQ(g.sentaku_s, 1);
    EXPECT_EQ(g.sentaku_TimeUp_s, 0);
  }
}

TEST_F(TimeLimitTest, TimeOutAcrossTheClockWrapGoesOnAfterLabelZero) {
  DeclareNumber(u8"待ち"_sj, 3000);
  // The clock starts at 4294966295, 1001 ms before it wraps to 0, so the 3000 ms limit ends on the
  // far side.
  mClock.now = 0xFFFFFFFFu - 1000;
  SetLines(Block(u8"＃選択＃時間（待ち）＃"_sj, Options(2), 2));
  TickUntilWait();
  ASSERT_EQ(g.sentaku_TimeUp_s, 1);
  EXPECT_EQ(g.Time_Up, 3000u);
  mClock.now += 3000;  // wrapped: 1999
  FrameTick();
  // Exactly 3000 ms have passed and the choice is still open: the limit must be exceeded, which
  // the next millisecond does.
  EXPECT_EQ(g.sentaku_s, 1);
  mClock.now += 1;
  Move(120, 205);
  FrameTick();
  EXPECT_EQ(g.sentaku_s, 0);
  EXPECT_EQ(g.sentaku_TimeUp_s, 0);
  EXPECT_EQ(g.result, 0);
  // The tick has run the line after ＃0 already.
  EXPECT_EQ(g.CurrentLine, LineOf("//0") + 1);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(TimeLimitTest, ClickJustBeforeTheTimeOutPicksTheOption) {
  SetLines(Block(u8"＃選択＃時間（3000）＃"_sj, Options(2), 2));
  TickUntilWait();
  // At exactly 3000 ms the tick leaves the choice open, so the click still counts. It also stops
  // the limit: the later tick, at 3010 ms, goes to ＃2 and not to ＃0.
  mClock.now += 3000;
  FrameTick();
  Click(120, 225);
  EXPECT_EQ(g.sentaku_TimeUp_s, 0);
  mClock.now += 10;
  FrameTick();
  EXPECT_EQ(g.CurrentLine, LineOf("//2") + 1);
}

TEST_F(TimeLimitTest, MissingLabelZeroGoesOnAfterTheOptions) {
  std::vector<std::string> lines = Block(u8"＃選択＃時間（0）＃"_sj, Options(2), 2);
  lines.erase(lines.begin() + 4, lines.begin() + 6);  // ＃0 and its line
  SetLines(lines);
  TickUntilWait();
  // A limit of 0 is valid and runs out after 1 ms.
  mClock.now += 1;
  FrameTick();
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"時間制限の該当ラベル（＃０）がありません"_sj});
  EXPECT_EQ(g.sentaku_s, 0);
  EXPECT_EQ(g.CurrentLine, 4);  // past the empty line after the two options
}

TEST_F(TimeLimitTest, LimitWithNothingOpenIsDropped) {
  g.sentaku_TimeUp_s = 1;
  g.Time_Up = 0;
  g.TimeUp_start = 0;
  SetLines({"//"});
  CheckChoiceTimeLimit();
  EXPECT_EQ(g.sentaku_TimeUp_s, 0);
  EXPECT_EQ(g.CurrentLine, 0);
}

int sTypingEnds = 0;

TEST_F(TimeLimitTest, TypingGameEndsThroughItsHandler) {
  SetTypingTimeUpHandler([] { ++sTypingEnds; });
  g.tipinngu_F = 1;
  EXPECT_TRUE(StartChoiceTimeLimit(u8"＃タイピング＃時間（100）＃"_sj));
  mClock.now += 101;
  CheckChoiceTimeLimit();
  EXPECT_EQ(g.tipinngu_F, 0);
  EXPECT_EQ(g.sentaku_TimeUp_s, 0);
  EXPECT_EQ(sTypingEnds, 1);
  // Cleared so that no later test in this process runs the counting handler.
  SetTypingTimeUpHandler(nullptr);
}

}  // namespace
}  // namespace tsumugi::test
