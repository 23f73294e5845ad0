// A clock that tells the audio output whenever it moves: it forwards every call to the clock
// it wraps (the real or the virtual one) and, after each frame tick and sleep, hands the new
// time to the output, so the null output renders the mix up to it. Our own code.
#pragma once

#include "platform/audio_out.h"
#include "platform/clock.h"

namespace tsumugi::platform {

/// The clock service of a run with sound. Main thread (Ticks from any thread).
class PacedClock : public Clock {
 public:
  /// inner: the clock itself; moved: told the time after each move (may be nullptr).
  using MovedFunction = void (*)(uint32_t nowMs, void* context);
  PacedClock(Clock& inner, MovedFunction moved, void* context)
      : mInner(inner), mMoved(moved), mContext(context) {}
  uint32_t Ticks() override { return mInner.Ticks(); }
  void Sleep(uint32_t ms) override {
    mInner.Sleep(ms);
    Moved();
  }
  uint32_t Seconds() override { return mInner.Seconds(); }
  void OnFrameTick() override {
    mInner.OnFrameTick();
    Moved();
  }

 private:
  void Moved() {
    if (mMoved) mMoved(mInner.Ticks(), mContext);
  }
  Clock& mInner;
  MovedFunction mMoved;
  void* mContext;
};

}  // namespace tsumugi::platform
