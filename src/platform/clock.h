// The millisecond tick count and the blocking waits the engine makes. Real: the monotonic
// clock; headless: a virtual clock that advances a fixed step per frame tick.
#pragma once

#include <cstdint>

namespace tsumugi::platform {

/// Clock service.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick count.
  virtual uint32_t Ticks() = 0;
  /// Blocks for ms milliseconds (headless: advances the virtual clock instead).
  virtual void Sleep(uint32_t ms) = 0;
  /// Seconds to seed the random generator with: the time of day in a real run, the virtual
  /// ticks / 1000 headless, so a headless run draws the same numbers every time.
  virtual uint32_t Seconds() = 0;
  /// Called once per frame tick by the main loop (the virtual clock advances here).
  virtual void OnFrameTick() {}
};

}  // namespace tsumugi::platform
