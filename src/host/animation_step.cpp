// The animation step. It reaches into several subsystems (the text reveal, the pictures' motion,
// the transitions), so it lives above them. Steps whose code is not here yet keep their place as
// a comment.
#include "host/animation_step.h"

#include <climits>

#include "state/engine_state.h"
#include "text/dialogue.h"

namespace tsumugi {

void AnimationStep() {
  // 1. Text reveal: one more character. A damaged count starts again from the first character
  //    rather than counting up from far below it.
  if (g.iti_moji_Hyou == 1 && g.iti_kaiP_F == 0) {
    if (g.iti_moji_n < 0) g.iti_moji_n = 0;
    if (g.iti_moji_n < INT_MAX) g.iti_moji_n += 1;
    RevealStep();
  }
  // 2. Person animation. 3. Foreground animation. 4. Partial animations 1 to 4. 5. Click-mark
  //    and cursor frames. 6. Scroll steps of the background, person and foreground.
  //    7. TransitionStep.
}

}  // namespace tsumugi
