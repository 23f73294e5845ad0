// The engine-wide sound operations: the per-tick polling of the channels, the stop of every
// channel, and the reset when a finished game starts again.
#pragma once

namespace tsumugi {

/// Frame tick: closes a finished one-shot sound, then keeps the CD, the wave loop, the MIDI
/// loop and the MP3 loop going, in this order.
void PollSoundChannels();

/// Stops every channel (the sound call, "wsnd", the CD, the sequencer, the MP3 music) and
/// deletes "MID_CPY"; the loop flags and file names stay, so that a restore can start the
/// loops again.
void StopAllSounds();

/// The start scenario ran out and starts again: stops wave and CD sound and clears the display
/// and sound flags. MIDI and MP3 music go on.
void ResetForRestart();

}  // namespace tsumugi
