// The all-off commands ＃全画面オフ, ＃全音声オフ and ＃全マップキャラオフ.
#pragma once

namespace tsumugi {

/// What ＃全画面オフ also asks of the graphics code (freeing the scroll pictures).
using PicturesOffHook = void (*)();

/// Sets (or, with nullptr, removes) the hook ＃全画面オフ calls after turning the layers off.
void SetPicturesOffHook(PicturesOffHook hook);

/// Runs the ＃全…オフ line at g.CurrentLine; any other such line is reported as a mistake.
void AllOffCommand();

/// What ＃全音声オフ does to the state: every sound loop is forgotten (the CD loop's track
/// number is kept). The command row and the quit path then stop every channel.
void AllSoundsOff();

}  // namespace tsumugi
