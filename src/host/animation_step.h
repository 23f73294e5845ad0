// The animation step: everything that moves by itself, advanced once every ANI_TIME
// milliseconds by the frame tick.
#pragma once

namespace tsumugi {

/// One animation step, in its fixed order: the text reveal, the person and foreground
/// animations, the partial animations, the click-mark and cursor frames, the scrolls and the
/// transition step.
void AnimationStep();

}  // namespace tsumugi
