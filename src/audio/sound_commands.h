// The wave sound commands ＃音, ＃音ループ, ＃音止め and ＃音設定.
#pragma once

namespace tsumugi {

/// Command row ＃音設定 / ＃音ループ / ＃音止め / ＃音: runs the command at g.CurrentLine.
void SoundCommand();

/// ＃音: plays the file named on the next line once on the one-shot channel "wsnd".
void PlaySoundOnce();

/// ＃音ループ: plays the file named on the next line in an endless loop (the sound call).
void PlaySoundLoop();

/// ＃音止め: stops the one-shot channel and the loop.
void StopSound();

/// ＃音設定: with "選択裏画面" on the line, "オフ" silences the colour-map choice's default beep
/// (g.ura_muonn = 1) and "オン" brings it back.
void SoundSettingCommand();

}  // namespace tsumugi
