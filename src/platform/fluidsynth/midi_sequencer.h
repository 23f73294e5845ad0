// The "sequencer" device over FluidSynth: one synthesizer at 44 100 Hz with FluidSynth's own
// defaults (gain, reverb, chorus, as its command-line renderer uses them), its General MIDI
// sound font loaded on a thread of its own at the first MIDI open, and a player per play,
// driven by the rendered samples so that MIDI timing follows the mix.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio_out.h"

namespace tsumugi::platform {

/// Where the sound font is looked for when none is given (Debian's General MIDI link).
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

/// The synthesizer. Main thread, but for the producers it hands out.
class MidiSequencer {
 public:
  /// soundFont: --soundfont's file, or empty for kDefaultSoundFont. Nothing loads yet.
  explicit MidiSequencer(std::string soundFont);
  ~MidiSequencer();
  MidiSequencer(const MidiSequencer&) = delete;
  MidiSequencer& operator=(const MidiSequencer&) = delete;

  /// True for bytes that begin as a standard MIDI file ("MThd" with its 6-byte header, or a
  /// RIFF "RMID" file).
  static bool LooksLikeMidi(std::string_view bytes);

  /// True when every track of the standard MIDI file in bytes (or in a RIFF "RMID" file) can be
  /// walked event by event inside its chunk: numbers of at most four bytes, lengths inside the
  /// track, known status bytes. FluidSynth's reader loops for ever on some broken tracks (a
  /// length whose bytes never end), so only such files reach it.
  static bool TracksWellFormed(std::string_view bytes);

  /// A producer that plays the file from its start (the sound font's load starts now if it has
  /// not; the producer waits for it). At most one producer at a time: the previous one must
  /// be gone. nullptr when FluidSynth cannot be set up.
  std::unique_ptr<PcmProducer> Play(std::shared_ptr<const std::string> bytes);

  struct State;

 private:
  std::unique_ptr<State> mState;
};

}  // namespace tsumugi::platform
