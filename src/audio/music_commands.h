// MIDI and CD music: ＃ＭＩＤＩ (play, loop, stop), ＃ＣＤ (play, loop, check) and ＃ＣＤ止め, and
// the loop steps the frame tick runs for them.
#pragma once

namespace tsumugi {

/// The temporary copy the sequencer plays, in the game folder.
inline constexpr const char* kMidiCopyName = "MID_CPY";

/// Command ＃ＭＩＤＩ / ＃MIDI without "のパス": "止め" stops the music, otherwise the file named
/// on the next line plays once, or in a loop with "ループ".
void MidiCommand();

/// Command row ＃ＣＤ止め / ＃CD止め / ＃ＣＤ / ＃CD: stops the CD, or plays the track the next
/// line evaluates to (looping with "ループ"; with "確認", a label line follows to go to when
/// the CD cannot play).
void CdCommand();

/// Frame tick, while g.MIDI_rupu is 1: plays the copy again once the sequencer has stopped.
void PollMidiLoop();

/// Frame tick, while g.cd_Flg is 1: once the CD has stopped, plays the track again when it
/// loops, else closes the device and clears g.cd_Flg.
void PollCdLoop();

/// Snapshot restore: copies the MIDI file (a full file name) to the copy, opens and plays it,
/// reporting as ＃ＭＩＤＩ does.
void RestartMidi(const char* fullName);

}  // namespace tsumugi
