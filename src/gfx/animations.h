// The person and foreground animations' steps on the animation clock, and the clock's speed
// ＃アニメスピード.
#pragma once

namespace tsumugi {

/// One step of the person animation while it runs: back and forth between frames 1 and ani_max
/// or, with ループ, round from 1 to ani_max; with ランダム or 音 it waits at frame 1 until a
/// random draw (1 in 35) or a playing sound (oto_Flg) moves it on.
void PersonAnimationStep();

/// One step of the foreground animation while it runs: frames 0 and 1 by turns; with ランダム
/// or 音 it waits at frame 0 as the person animation waits at frame 1.
void ForegroundAnimationStep();

/// Command ＃アニメスピード (row 50): the milliseconds between animation steps, at least 0.
void AnimationSpeedCommand();

}  // namespace tsumugi
