// The person, foreground and partial animations' steps on the animation clock, the person and
// foreground animation commands, and the clock's speed ＃アニメスピード.
#pragma once

namespace tsumugi {

/// One step of the person animation while it runs: back and forth between frames 1 and ani_max
/// or, with ループ, round from 1 to ani_max; with ランダム or 音 it waits at frame 1 until a
/// random draw (1 in 35) or a playing sound (oto_Flg) moves it on.
void PersonAnimationStep();

/// One step of the foreground animation while it runs: frames 0 and 1 by turns; with ランダム
/// or 音 it waits at frame 0 as the person animation waits at frame 1.
void ForegroundAnimationStep();

/// One step of partial picture n's animation (1..4) while it runs: back and forth between
/// frames 1 and its BuAni_n_max, waiting at frame 1 with ランダム or 音 as the person does.
void PartialAnimationStep(int n);

/// Commands ＃人物アニメ準備, ＃人物アニメオン, ＃前景アニメ準備 and ＃前景アニメオン (row 31).
void AnimationCommand();

/// Commands ＃人物アニメオフ (row 10) and ＃前景アニメオフ (row 12): the animation stops on the
/// layer's own picture.
void AnimationOffCommand();

/// Command ＃アニメスピード (row 50): the milliseconds between animation steps, at least 0.
void AnimationSpeedCommand();

}  // namespace tsumugi
