// The path commands: ＃絵のパス, ＃音のパス and ＃シナリオのパス, and the path forms of the MIDI,
// MP3 and movie commands (＃ＭＩＤＩのパス, ＃ＭＰ３のパス, ＃ムービーのパス).
#pragma once

namespace tsumugi {

/// Copies the line after the command into bm_path, wv_path or tx_path.
void PathCommand();

/// Command rows ＃ＭＩＤＩ, ＃ＭＰ３ and ＃ムービー: a line that contains "のパス" copies the line
/// after it into md_path, mp3_path or av_path. The music and movie commands themselves are
/// not here yet; such a line is reported as a scenario mistake.
void MidiCommand();
void Mp3Command();
void MovieCommand();

}  // namespace tsumugi
