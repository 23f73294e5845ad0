// A clock that tells the audio output whenever it moves: it forwards every call to the clock
// it wraps (the real or the virtual one) and, after each frame tick and sleep, hands the new
// time to the output, so the null output renders the mix up to it. Only the main thread (the
// one that made the clock) moves time: a sleep on another thread (a decoding thread's pause)
// moves neither the clock nor the mix; on a virtual clock it returns at once, on the real one
// it sleeps. Our own code.
#pragma once

#include <thread>

#include "platform/audio_out.h"
#include "platform/clock.h"

namespace tsumugi::platform {

/// The clock service of a run with sound. Main thread (Ticks from any thread).
class PacedClock : public Clock {
 public:
  /// inner: the clock itself; moved: told the time after each move (may be nullptr);
  /// virtualTime: inner is a virtual clock.
  using MovedFunction = void (*)(uint32_t nowMs, void* context);
  PacedClock(Clock& inner, MovedFunction moved, void* context, bool virtualTime = true)
      : mInner(inner),
        mMoved(moved),
        mContext(context),
        mVirtual(virtualTime),
        mMainThread(std::this_thread::get_id()) {}
  uint32_t Ticks() override { return mInner.Ticks(); }
  void Sleep(uint32_t ms) override {
    if (std::this_thread::get_id() != mMainThread) {
      if (!mVirtual) mInner.Sleep(ms);
      return;
    }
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
  bool mVirtual;
  decltype(std::this_thread::get_id()) mMainThread;  // the thread that made the clock
};

}  // namespace tsumugi::platform
