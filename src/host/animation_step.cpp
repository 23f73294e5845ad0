// The animation clock and the animation step. The step reaches into several subsystems (the
// text reveal, the pictures' motion, the transitions), so it lives above them; steps whose code
// is not here yet keep their place as a comment.
#include "host/animation_step.h"

#include <climits>

#include "gfx/animations.h"
#include "gfx/cursors.h"
#include "gfx/scrolls.h"
#include "gfx/transitions.h"
#include "state/engine_state.h"
#include "text/dialogue.h"

namespace tsumugi {

bool AnimationClockDue(uint32_t now) {
  const uint32_t elapsed = now - g.LastAnimationTime;
  if (elapsed <= g.ANI_TIME) return false;
  // Setting LastAnimationTime to now, as a step of its own would, stretches every interval to
  // the next tick after it: 40 ms steps come every 50 ms at 60 frames a second. Moving on by
  // whole intervals keeps the average; a tick that comes two intervals late or more (a stall)
  // starts the count afresh instead of running the missed steps one a tick. With 1 ms ticks
  // each step comes one interval after the last, so the steps fall as if now were taken.
  const uint64_t interval = static_cast<uint64_t>(g.ANI_TIME) + 1;
  if (elapsed >= 2 * interval) {
    g.LastAnimationTime = now;
  } else {
    g.LastAnimationTime += static_cast<uint32_t>(interval);
  }
  return true;
}

void AnimationStep() {
  // 1. Text reveal: one more character. A damaged count starts again from the first character
  //    rather than counting up from far below it.
  if (g.iti_moji_Hyou == 1 && g.iti_kaiP_F == 0) {
    if (g.iti_moji_n < 0) g.iti_moji_n = 0;
    if (g.iti_moji_n < INT_MAX) g.iti_moji_n += 1;
    RevealStep();
  }
  // 2. Person animation.
  PersonAnimationStep();
  // 3. Foreground animation.
  ForegroundAnimationStep();
  // 4. Partial animations 1 to 4.
  for (int n = 1; n <= 4; ++n) PartialAnimationStep(n);
  // 5. Click mark and waiting cursor frames, then the colour-map and normal cursors'.
  CursorFrameStep();
  // 6. The background, person and foreground scrolls, in that order.
  ScrollSteps();
  // 7. Transitions.
  TransitionStep();
}

}  // namespace tsumugi
