// The path commands: ＃絵のパス, ＃音のパス and ＃シナリオのパス, and the path forms of the MIDI,
// MP3 and movie commands (＃ＭＩＤＩのパス, ＃ＭＰ３のパス, ＃ムービーのパス).
#pragma once

namespace tsumugi {

/// Copies the line after the command into bm_path, wv_path or tx_path.
void PathCommand();

/// The path forms of ＃ＭＩＤＩ and ＃ＭＰ３ (their lines contain "のパス"): copy the line after
/// the command into md_path or mp3_path.
void MidiPathCommand();
void Mp3PathCommand();

/// Command row ＃ムービー: a line that contains "のパス" copies the line after it into av_path.
/// The movie command itself is not here yet; such a line is reported as a scenario mistake.
void MovieCommand();

}  // namespace tsumugi
