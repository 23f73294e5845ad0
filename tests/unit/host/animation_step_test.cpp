// The animation clock: when a step is due, how LastAnimationTime moves on, the first waiting
// tick, ＃アニメスピード 0, a stall and the wrap of the tick count; the frame tick running the
// transitions on it.
#include "host/animation_step.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/random.h"
#include "host/main_loop.h"
#include "host_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using AnimationClockTest = HostTest;

// The times at which steps come when ticks come at the given times.
std::vector<uint32_t> StepTimes(uint32_t aniTime, uint32_t last,
                                const std::vector<uint32_t>& ticks) {
  g.ANI_TIME = aniTime;
  g.LastAnimationTime = last;
  std::vector<uint32_t> steps;
  for (uint32_t t : ticks) {
    if (AnimationClockDue(t)) steps.push_back(t);
  }
  return steps;
}

std::vector<uint32_t> Every(uint32_t from, uint32_t step, int count) {
  std::vector<uint32_t> times;
  for (int i = 0; i < count; ++i) times.push_back(from + step * static_cast<uint32_t>(i));
  return times;
}

TEST_F(AnimationClockTest, StepTimes) {
  struct Case {
    const char* name;
    uint32_t aniTime;
    uint32_t last;
    std::vector<uint32_t> ticks;
    std::vector<uint32_t> steps;
  };
  // 60 ticks a second: 0, 17, 33, 50, 67, 83, 100, ...
  std::vector<uint32_t> sixty;
  for (int i = 0; i < 31; ++i) sixty.push_back(static_cast<uint32_t>(i * 1000 / 60));
  const Case cases[] = {
      // 1 ms ticks: a step once more than 40 ms have passed, each 41 ms after the last, as
      // taking the time of the step itself gives.
      {"1 ms ticks", 40, 0, Every(1, 1, 130), {41, 82, 123}},
      // The first waiting tick of a run steps at once, and the count starts there.
      {"first tick", 40, 0, Every(1000, 1, 50), {1000, 1041}},
      {"speed 0", 0, 5, {5, 6, 6, 7, 9}, {6, 7, 9}},
      // At 60 ticks a second the steps keep their phase: 12 steps in 500 ms, not 10.
      {"60 Hz", 40, 0, sixty, {50, 83, 133, 166, 216, 250, 300, 333, 383, 416, 466, 500}},
      // A stall of two intervals or more starts the count afresh: no run of missed steps.
      {"stall", 40, 0, {41, 500, 501, 520, 541, 542}, {41, 500, 541}},
      // The tick count wraps at 2^32.
      {"wrap", 40, 0xFFFFFFF0u, {0xFFFFFFFFu, 20, 25, 40}, {25}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepTimes(c.aniTime, c.last, c.ticks), c.steps) << c.name;
  }
}

// With ANI_TIME 40 and 1 ms ticks an overlap holds the interpreter for three more intervals
// after its first step, which comes with the first waiting tick.
TEST_F(AnimationClockTest, FrameTickRunsTheTransitionOnTheClock) {
  OpenDisplay();
  LoadText("start.txt", "//a\n//b\n//c\n");
  g.CurrentLine = 1;
  g.Gousei_s = 1;
  g.clk_mati = 1;
  g.fade_para = 0;
  std::vector<uint32_t> changes;
  int last = 0;
  const uint32_t start = mPlatform.clock.Ticks();
  for (int i = 0; i < 400 && g.Gousei_s == 1; ++i) {
    EXPECT_TRUE(FrameTick().waited);
    if (g.fade_para != last) {
      changes.push_back(mPlatform.clock.Ticks() - start);
      last = g.fade_para;
    }
    mPlatform.clock.Advance(1);
  }
  EXPECT_EQ(changes, (std::vector<uint32_t>{0, 41, 82, 123}));
  EXPECT_EQ(g.clk_mati, 0);
  EXPECT_FALSE(FrameTick().waited);
}

// One step moves the person, the foreground and the partial pictures 1 to 4 in that order:
// waiting at their resting frame with ランダム, each takes the next draw of the shared generator.
TEST_F(AnimationClockTest, AnimationStepDrawsForEachWaitingAnimationInOrder) {
  // A seed whose first six draws are told apart: which ones are multiples of 35.
  uint32_t seed = 1;
  std::vector<bool> moves;
  for (;; ++seed) {
    SeedRandom(seed);
    moves.clear();
    for (int i = 0; i < 6; ++i) moves.push_back(NextRandom() % 35 == 0);
    if (moves == std::vector<bool>{false, true, false, false, true, false}) break;
  }
  SeedRandom(seed);
  g.ani_s = 1;
  g.ani_NO = 1;
  g.ani_max = 3;
  g.ani_Rnd = 1;
  g.ZenAni_s = 1;
  g.ZenAni_max = 1;
  g.ZenAni_Rnd = 1;
  int* const running[] = {&g.BuAni_1_s, &g.BuAni_2_s, &g.BuAni_3_s, &g.BuAni_4_s};
  int* const frames[] = {&g.BuAni_1_NO, &g.BuAni_2_NO, &g.BuAni_3_NO, &g.BuAni_4_NO};
  int* const random[] = {&g.BuAni_1_Rnd, &g.BuAni_2_Rnd, &g.BuAni_3_Rnd, &g.BuAni_4_Rnd};
  for (int n = 0; n < 4; ++n) {
    *running[n] = 1;
    *frames[n] = 1;
    *random[n] = 1;
  }
  AnimationStep();
  EXPECT_EQ(g.ani_NO, 1);
  EXPECT_EQ(g.ZenAni_NO, 1);
  EXPECT_EQ(std::vector<int>({g.BuAni_1_NO, g.BuAni_2_NO, g.BuAni_3_NO, g.BuAni_4_NO}),
            std::vector<int>({1, 1, 2, 1}));
}

}  // namespace
}  // namespace tsumugi::test
