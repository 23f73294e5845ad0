// The animations' steps and ＃アニメスピード.
#include "gfx/animations.h"

#include <climits>

#include "base/parameters.h"
#include "base/random.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// A frame number and a step from a damaged state may be anything: their sum stays inside int.
int Add(int frame, int step) {
  const long long sum = static_cast<long long>(frame) + step;
  return static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

// The step of an animation waiting at its resting frame: 1 in 35 draws with random, while the
// sound plays with sound; the direction takes the same value.
bool WaitingStep(int random, int sound, int& direction, int& step) {
  if (random == 1) {
    step = NextRandom() % 35 == 0 ? 1 : 0;
  } else if (sound == 1) {
    step = g.oto_Flg == 1 ? 1 : 0;
  } else {
    return false;
  }
  direction = step;
  return true;
}

}  // namespace

void PersonAnimationStep() {
  if (g.ani_s != 1) return;
  const int frame = g.ani_NO;
  int step = g.ani_i;
  if (frame == 1) WaitingStep(g.ani_Rnd, g.ani_oto, g.ani_i, step);
  const int next = Add(frame, step);
  if (g.ani_rup == 1) {
    g.ani_NO = next > g.ani_max ? 1 : next;
    return;
  }
  g.ani_NO = next;
  if (next >= g.ani_max) {
    g.ani_i = -1;
  } else if (next <= 1) {
    g.ani_i = 1;
  }
}

void ForegroundAnimationStep() {
  if (g.ZenAni_s != 1) return;
  const int frame = g.ZenAni_NO;
  int step = g.ZenAni_i;
  if (frame == 0) WaitingStep(g.ZenAni_Rnd, g.ZenAni_oto, g.ZenAni_i, step);
  const int next = Add(frame, step);
  g.ZenAni_NO = next > g.ZenAni_max ? 0 : next;
}

void AnimationSpeedCommand() {
  int value = 0;
  if (!NextIntegerParameter(u8"＃アニメスピードの数字がありません"_sj,
                            u8"１／１０００秒単位で指定できます。"_sj, value)) {
    return;
  }
  g.ANI_TIME = value < 1 ? 0u : static_cast<uint32_t>(value);
}

}  // namespace tsumugi
