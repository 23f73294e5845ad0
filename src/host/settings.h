// The settings file "tumu.ini" and the start-up questions and notice it calls for.
#pragma once

namespace tsumugi {

/// Most lines the settings file may have.
inline constexpr int kMaxSettingsLines = 200;
/// Most bytes of one settings line, the line end not counted.
inline constexpr int kMaxSettingsLineBytes = 95;

/// Reads "tumu.ini" (Shift-JIS, text mode) and applies its keys to g. A line over 95 bytes or
/// a 201st line shows its box and no setting of the file takes effect; each line that is no
/// key, comment or empty line shows "INIファイルの設定ミスです" with the line (a line ends at a
/// NUL byte, as the engine's strings do). Does nothing when the file is missing.
void ReadSettings();

/// When g.WindowMode is 2: asks window or full screen and sets g.WindowMode to 1 or 0.
void AskWindowMode();

/// Unless g.NoticeOffKey is 1: shows the notice about the display layer.
void ShowDirectXNotice();

/// When g.Mp3ChoiceKey is 1: asks for the MP3 playback method and sets g.Mp3Mode (Yes: 0, the
/// own decoder; No: 1, the system's MPEG device).
void AskMp3Mode();

}  // namespace tsumugi
