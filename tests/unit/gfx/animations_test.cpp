// The person, foreground and partial animations' steps: loop and back-and-forth runs over one
// to three frames, the random wait at the resting frame, the wait on the sound, damaged values.
#include "gfx/animations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/random.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { g = EngineState{}; }
  void TearDown() override {
    g = EngineState{};
    SeedRandom(1);
  }

  static std::vector<int> PersonFrames(int steps) {
    std::vector<int> frames;
    for (int i = 0; i < steps; ++i) {
      PersonAnimationStep();
      frames.push_back(g.ani_NO);
    }
    return frames;
  }
};

TEST_F(AnimationTest, PersonRuns) {
  struct Case {
    int max;
    int loop;
    std::vector<int> frames;
  };
  const Case cases[] = {
      {3, 1, {1, 2, 3, 1, 2, 3, 1}},
      {3, 0, {1, 2, 3, 2, 1, 2, 3}},
      {2, 1, {1, 2, 1, 2, 1}},
      {2, 0, {1, 2, 1, 2, 1}},
      // One frame: with ループ it stays; without, it turns at once and comes back through the
      // person picture (frame 0).
      {1, 1, {1, 1, 1}},
      {1, 0, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    g = EngineState{};
    g.ani_s = 1;
    g.ani_i = 1;
    g.ani_max = c.max;
    g.ani_rup = c.loop;
    EXPECT_EQ(PersonFrames(static_cast<int>(c.frames.size())), c.frames)
        << "max " << c.max << " loop " << c.loop;
  }
  // Off, nothing moves.
  g = EngineState{};
  g.ani_max = 3;
  EXPECT_EQ(PersonFrames(2), (std::vector<int>{0, 0}));
}

// With ランダム the person waits at frame 1 until a draw of the shared generator is a multiple
// of 35, then runs 2, 3, 2, 1 and waits again.
TEST_F(AnimationTest, PersonWaitsAtFrameOneForTheRandomDraw) {
  SeedRandom(12345);
  // What the generator will draw, from the same seed.
  std::vector<int> draws;
  for (int i = 0; i < 400; ++i) draws.push_back(NextRandom());
  SeedRandom(12345);

  g.ani_s = 1;
  g.ani_i = 1;
  g.ani_max = 3;
  g.ani_Rnd = 1;
  PersonAnimationStep();  // frame 0 → 1 needs no draw
  ASSERT_EQ(g.ani_NO, 1);
  std::vector<int> expected;
  std::vector<int> frames;
  size_t draw = 0;
  while (expected.size() < 300 && draw < 380) {
    // At frame 1 one draw decides; elsewhere none is made.
    if (draws[draw++] % 35 != 0) {
      expected.push_back(1);
      continue;
    }
    for (int f : {2, 3, 2, 1}) expected.push_back(f);
    // The draw at the frame 1 that ends the run comes only at the next step.
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    PersonAnimationStep();
    frames.push_back(g.ani_NO);
  }
  EXPECT_EQ(frames, expected);
  // The draws included some runs, and some waits.
  EXPECT_NE(std::find(frames.begin(), frames.end(), 3), frames.end());
}

TEST_F(AnimationTest, SoundModeMovesOnlyWhileTheSoundPlays) {
  g.ani_s = 1;
  g.ani_i = 1;
  g.ani_max = 2;
  g.ani_oto = 1;
  g.ani_NO = 1;
  const int playing[] = {0, 0, 1, 1, 1, 0, 0};
  const int want[] = {1, 1, 2, 1, 2, 1, 1};
  for (int i = 0; i < 7; ++i) {
    g.oto_Flg = playing[i];
    PersonAnimationStep();
    EXPECT_EQ(g.ani_NO, want[i]) << "step " << i;
  }
  // Random comes first when both are set.
  g.ani_Rnd = 1;
  g.oto_Flg = 1;
  SeedRandom(1);
  const int first = NextRandom();
  SeedRandom(1);
  g.ani_NO = 1;
  PersonAnimationStep();
  EXPECT_EQ(g.ani_NO, first % 35 == 0 ? 2 : 1);
}

TEST_F(AnimationTest, ForegroundAlternatesAndWaitsAtFrameZero) {
  g.ZenAni_s = 1;
  g.ZenAni_i = 1;
  g.ZenAni_max = 1;
  std::vector<int> frames;
  for (int i = 0; i < 5; ++i) {
    ForegroundAnimationStep();
    frames.push_back(g.ZenAni_NO);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0, 1}));

  g.ZenAni_NO = 0;
  g.ZenAni_oto = 1;
  frames.clear();
  const int playing[] = {0, 1, 0, 0, 1};
  for (int p : playing) {
    g.oto_Flg = p;
    ForegroundAnimationStep();
    frames.push_back(g.ZenAni_NO);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 0, 0, 1}));
}

TEST_F(AnimationTest, DamagedValuesDoNotOverflow) {
  g.ani_s = 1;
  g.ani_NO = INT_MAX;
  g.ani_i = INT_MAX;
  g.ani_max = INT_MIN;
  PersonAnimationStep();
  EXPECT_EQ(g.ani_NO, INT_MAX);
  g.ZenAni_s = 1;
  g.ZenAni_NO = INT_MIN;
  g.ZenAni_i = INT_MIN;
  ForegroundAnimationStep();
  EXPECT_EQ(g.ZenAni_NO, INT_MIN);
}

// The partial pictures' variables by number, as the tests set and read them.
struct PartialVars {
  int& s;
  int& no;
  int& max;
  int& i;
  int& rnd;
  int& oto;
};

PartialVars Partial(int n) {
  switch (n) {
    case 1:
      return {g.BuAni_1_s, g.BuAni_1_NO, g.BuAni_1_max, g.BuAni_1_i, g.BuAni_1_Rnd, g.BuAni_1_oto};
    case 2:
      return {g.BuAni_2_s, g.BuAni_2_NO, g.BuAni_2_max, g.BuAni_2_i, g.BuAni_2_Rnd, g.BuAni_2_oto};
    case 3:
      return {g.BuAni_3_s, g.BuAni_3_NO, g.BuAni_3_max, g.BuAni_3_i, g.BuAni_3_Rnd, g.BuAni_3_oto};
    default:
      return {g.BuAni_4_s, g.BuAni_4_NO, g.BuAni_4_max, g.BuAni_4_i, g.BuAni_4_Rnd, g.BuAni_4_oto};
  }
}

// Each partial picture runs back and forth from frame 1, as started by its command; only the
// picture stepped moves.
TEST_F(AnimationTest, PartialsRunBackAndForth) {
  struct Case {
    int max;
    std::vector<int> frames;
  };
  const Case cases[] = {
      {3, {2, 3, 2, 1, 2, 3, 2}},
      {2, {2, 1, 2, 1}},
      // One frame: the first step still reaches 2, then the picture swings between 1 and 0
      // (an empty column left of the strip).
      {1, {2, 1, 0, 1, 0}},
  };
  for (int n = 1; n <= 4; ++n) {
    for (const Case& c : cases) {
      g = EngineState{};
      const PartialVars p = Partial(n);
      p.s = 1;
      p.no = 1;
      p.i = 1;
      p.max = c.max;
      std::vector<int> frames;
      for (size_t k = 0; k < c.frames.size(); ++k) {
        PartialAnimationStep(n);
        frames.push_back(p.no);
      }
      EXPECT_EQ(frames, c.frames) << "picture " << n << " max " << c.max;
      for (int other = 1; other <= 4; ++other) {
        if (other == n) continue;
        EXPECT_EQ(Partial(other).no, 0) << "picture " << other;
      }
    }
  }
  // Off, or a number that names no picture: nothing moves.
  g = EngineState{};
  g.BuAni_2_NO = 1;
  PartialAnimationStep(2);
  PartialAnimationStep(0);
  PartialAnimationStep(5);
  EXPECT_EQ(g.BuAni_2_NO, 1);
  EXPECT_EQ(g.BuAni_4_NO, 0);
}

// With ランダム a partial picture waits at frame 1 for a draw of the shared generator that is a
// multiple of 35, then runs 2, 3, 2, 1; with 音 it moves on only while the sound plays.
TEST_F(AnimationTest, PartialsWaitForTheRandomDrawOrTheSound) {
  SeedRandom(777);
  std::vector<int> draws;
  for (int i = 0; i < 400; ++i) draws.push_back(NextRandom());
  SeedRandom(777);
  g.BuAni_3_s = 1;
  g.BuAni_3_NO = 1;
  g.BuAni_3_i = 1;
  g.BuAni_3_Rnd = 1;
  std::vector<int> expected;
  size_t draw = 0;
  while (expected.size() < 300) {
    if (draws[draw++] % 35 != 0) {
      expected.push_back(1);
      continue;
    }
    for (int f : {2, 3, 2, 1}) expected.push_back(f);
  }
  std::vector<int> frames;
  for (size_t k = 0; k < expected.size(); ++k) {
    PartialAnimationStep(3);
    frames.push_back(g.BuAni_3_NO);
  }
  EXPECT_EQ(frames, expected);
  EXPECT_NE(std::find(frames.begin(), frames.end(), 3), frames.end());

  g = EngineState{};
  g.BuAni_1_s = 1;
  g.BuAni_1_NO = 1;
  g.BuAni_1_i = 1;
  g.BuAni_1_oto = 1;
  const int playing[] = {0, 1, 1, 0, 0, 1, 1, 1, 1};
  const int want[] = {1, 2, 3, 2, 1, 2, 3, 2, 1};
  for (int k = 0; k < 9; ++k) {
    g.oto_Flg = playing[k];
    PartialAnimationStep(1);
    EXPECT_EQ(g.BuAni_1_NO, want[k]) << "step " << k;
  }
}

TEST_F(AnimationTest, PartialDamagedValuesDoNotOverflow) {
  g.BuAni_4_s = 1;
  g.BuAni_4_NO = INT_MIN;
  g.BuAni_4_i = INT_MIN;
  g.BuAni_4_max = INT_MAX;
  PartialAnimationStep(4);
  EXPECT_EQ(g.BuAni_4_NO, INT_MIN);
  EXPECT_EQ(g.BuAni_4_i, 1);
}

}  // namespace
}  // namespace tsumugi::test
