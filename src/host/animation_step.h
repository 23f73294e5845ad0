// The animation clock of the frame tick and the animation step it runs: the text reveal, the
// animations, the partial pictures, the click mark and cursor frames, the scrolls and the
// transitions, in that order.
#pragma once

#include <cstdint>

namespace tsumugi {

/// The clock of the waiting ticks: true when more than ANI_TIME milliseconds (unsigned) have
/// passed since LastAnimationTime, which then moves on by one whole interval (ANI_TIME + 1, the
/// least time that makes a step) so that steps keep their phase, or to now after a stall of two
/// intervals or more. At most one step per tick.
bool AnimationClockDue(uint32_t now);

/// One animation step.
void AnimationStep();

}  // namespace tsumugi
