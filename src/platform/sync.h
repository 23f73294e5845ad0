// The waiting objects through which code on other threads (the decoding thread of a player,
// the callbacks of wave-out devices) and the main thread hand work to each other: a counting
// semaphore whose waits can be broken off, and a manual- or auto-reset event. Our own code over
// the standard library; they start no threads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tsumugi::platform {

/// A counting semaphore with a maximum. Any thread may release or wait.
class Semaphore {
 public:
  /// initial: the count at start; maximum: releases beyond it are refused.
  Semaphore(int initial, int maximum);
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  /// Adds one to the count and wakes one waiter. False when the count is at its maximum.
  bool Release();
  /// Waits until the count is above 0 and takes one. False, without taking, when Interrupt is
  /// called (before or during the wait) and not yet cleared.
  bool Acquire();
  /// As Acquire, but gives up after ms milliseconds of real time (false).
  bool AcquireFor(uint32_t ms);
  /// Takes one without waiting; false when the count is 0 or interrupted.
  bool TryAcquire();
  /// Breaks off every wait, present and future, until ClearInterrupt: so a thread blocked on a
  /// device that no longer plays can be stopped.
  void Interrupt();
  /// Lets waits wait again.
  void ClearInterrupt();
  /// The current count.
  int Count() const;

 private:
  mutable std::mutex mLock;
  std::condition_variable mChanged;
  int mCount;
  int mMaximum;
  bool mInterrupted = false;
};

/// An event: set or not. Auto-reset events let one waiter through per Set and clear again.
class Event {
 public:
  explicit Event(bool autoReset = false, bool initiallySet = false)
      : mAutoReset(autoReset), mSet(initiallySet) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Sets the event and wakes the waiters.
  void Set();
  /// Clears the event.
  void Reset();
  /// Waits until the event is set.
  void Wait();
  /// Waits at most ms milliseconds of real time; true when the event was set.
  bool WaitFor(uint32_t ms);
  /// True when set (an auto-reset event is not cleared by looking).
  bool IsSet() const;

 private:
  mutable std::mutex mLock;
  std::condition_variable mChanged;
  bool mAutoReset;
  bool mSet;
};

}  // namespace tsumugi::platform
