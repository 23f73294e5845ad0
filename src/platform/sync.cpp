// The semaphore and the event of platform/sync.h.
#include "platform/sync.h"

#include <chrono>

namespace tsumugi::platform {

// With initial 2 and maximum 2, the first Release is refused until a wait has taken one.
Semaphore::Semaphore(int initial, int maximum) : mCount(initial), mMaximum(maximum) {}

bool Semaphore::Release() {
  {
    std::lock_guard<std::mutex> lock(mLock);
    if (mCount >= mMaximum) return false;
    ++mCount;
  }
  // One new unit can satisfy just one waiter; notifying after the unlock spares it from blocking
  // on mLock.
  mChanged.notify_one();
  return true;
}

bool Semaphore::Acquire() {
  std::unique_lock<std::mutex> lock(mLock);
  // The condition is retested under mLock at each wake-up, so a waiter whose unit was taken by
  // another thread sleeps on.
  mChanged.wait(lock, [this] { return mInterrupted || mCount > 0; });
  // An interrupt wins over a positive count, which stays untouched.
  if (mInterrupted) return false;
  --mCount;
  return true;
}

bool Semaphore::AcquireFor(uint32_t ms) {
  std::unique_lock<std::mutex> lock(mLock);
  // The condition decides even at the deadline; with ms 0 it is tested without sleeping.
  if (!mChanged.wait_for(lock, std::chrono::milliseconds(ms),
                         [this] { return mInterrupted || mCount > 0; })) {
    return false;
  }
  if (mInterrupted) return false;
  --mCount;
  return true;
}

bool Semaphore::TryAcquire() {
  std::lock_guard<std::mutex> lock(mLock);
  if (mInterrupted || mCount <= 0) return false;
  --mCount;
  return true;
}

void Semaphore::Interrupt() {
  {
    std::lock_guard<std::mutex> lock(mLock);
    mInterrupted = true;
  }
  mChanged.notify_all();
}

void Semaphore::ClearInterrupt() {
  std::lock_guard<std::mutex> lock(mLock);
  // Releases made during the interrupt are still counted.
  mInterrupted = false;
}

int Semaphore::Count() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mCount;
}

void Event::Set() {
  {
    std::lock_guard<std::mutex> lock(mLock);
    mSet = true;
  }
  // An auto-reset event lets one waiter through; the others wait for the next Set.
  if (mAutoReset) {
    // With nobody waiting, mSet stays true for the next wait; two Sets before it count as one.
    mChanged.notify_one();
  } else {
    mChanged.notify_all();
  }
}

void Event::Reset() {
  std::lock_guard<std::mutex> lock(mLock);
  mSet = false;
}

void Event::Wait() {
  std::unique_lock<std::mutex> lock(mLock);
  mChanged.wait(lock, [this] { return mSet; });
  // Clearing under the lock that saw mSet keeps a second waiter from using the same Set.
  if (mAutoReset) mSet = false;
}

bool Event::WaitFor(uint32_t ms) {
  std::unique_lock<std::mutex> lock(mLock);
  if (!mChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mSet; })) {
    return false;
  }
  if (mAutoReset) mSet = false;
  return true;
}

bool Event::IsSet() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mSet;
}

}  // namespace tsumugi::platform
