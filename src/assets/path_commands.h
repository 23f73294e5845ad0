// The path commands: ＃絵のパス, ＃音のパス and ＃シナリオのパス, and the path forms of the MIDI
// and MP3 commands (＃ＭＩＤＩのパス, ＃ＭＰ３のパス); ＃ムービーのパス is the movie command's.
#pragma once

namespace tsumugi {

/// Copies the line after the command into bm_path, wv_path or tx_path.
void PathCommand();

/// The path forms of ＃ＭＩＤＩ and ＃ＭＰ３ (their lines contain "のパス"): copy the line after
/// the command into md_path or mp3_path.
void MidiPathCommand();
void Mp3PathCommand();

}  // namespace tsumugi
