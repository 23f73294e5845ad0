// The asynchronous sound call: one wave file at a time, once or looping, on a channel of its
// own beside the MCI devices and the wave-out devices. Real and headless: the mixer of
// platform/sdl.
#pragma once

#include <string_view>

namespace tsumugi::platform {

/// Options of SoundCall::PlaySound (the values of the system call they stand for).
enum SoundFlags : unsigned {
  kSndSync = 0x0000,       ///< (treated as kSndAsync: the engine never waits for a sound)
  kSndAsync = 0x0001,      ///< return at once while the sound plays
  kSndNoDefault = 0x0002,  ///< (always so: a missing file never plays a default sound)
  kSndLoop = 0x0008,       ///< play again and again until stopped (gapless)
  kSndNoStop = 0x0010,     ///< refuse, returning false, while a sound of this call still plays
};

/// The sound call service.
class SoundCall {
 public:
  virtual ~SoundCall() = default;
  /// Plays a wave file (a game file name in Shift-JIS) with the flags, stopping the sound this
  /// call played before. An empty name only stops the current sound (true). False when the
  /// file is missing or undecodable (nothing plays then) or when kSndNoStop finds a sound
  /// playing (that sound goes on). For the main thread.
  virtual bool PlaySound(std::string_view fileSjis, unsigned flags) = 0;
};

}  // namespace tsumugi::platform
