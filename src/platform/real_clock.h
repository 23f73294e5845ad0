// The real tick count: the monotonic clock in milliseconds, and sleeps in real time.
#pragma once

#include "platform/clock.h"

namespace tsumugi::platform {

/// The clock of a run with a window: CLOCK_MONOTONIC, truncated to 32 bits like the system
/// tick count.
class RealClock : public Clock {
 public:
  /// Milliseconds of the monotonic clock, wrapping at 2^32.
  uint32_t Ticks() override;
  /// Sleeps for ms milliseconds (resumed after signals).
  void Sleep(uint32_t ms) override;
  /// Seconds since 1970 (truncated to 32 bits).
  uint32_t Seconds() override;
};

}  // namespace tsumugi::platform
