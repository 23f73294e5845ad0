// The headless tick count: a virtual clock that only moves when the main loop ticks or the
// engine sleeps, so that headless runs are the same every time.
#pragma once

#include <atomic>

#include "platform/clock.h"

namespace tsumugi::platform {

/// A deterministic clock. Ticks may be read from any thread.
class VirtualClock : public Clock {
 public:
  /// The tick count a fresh virtual clock starts at.
  static constexpr uint32_t kStartTicks = 1000;

  /// stepMs: how far each frame tick advances the clock (--tick-ms, default 1).
  explicit VirtualClock(uint32_t stepMs = 1, uint32_t startTicks = kStartTicks)
      : mStep(stepMs), mNow(startTicks) {}

  /// The current virtual time.
  uint32_t Ticks() override { return mNow.load(std::memory_order_acquire); }
  /// Advances the clock by ms without waiting.
  void Sleep(uint32_t ms) override { Advance(ms); }
  /// The virtual time in seconds.
  uint32_t Seconds() override { return Ticks() / 1000u; }
  /// Advances the clock by the step.
  void OnFrameTick() override { Advance(mStep); }

  /// Moves the clock forward by ms (wrapping at 2^32 like the real tick count).
  void Advance(uint32_t ms) { mNow.fetch_add(ms, std::memory_order_acq_rel); }
  /// The step per frame tick.
  uint32_t Step() const { return mStep; }

 private:
  uint32_t mStep;
  std::atomic<uint32_t> mNow;
};

}  // namespace tsumugi::platform
