// Wave-out devices as voices of the mixer: each open device converts the blocks written to it
// into the mix format (an SDL_AudioStream per device, on the writer's thread), the mix plays
// them in order, and a notifier thread of the device tells the callback of each finished
// block. Close returns only when every notice has been delivered, so no callback runs after.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/audio_mixer.h"
#include "platform/wave_out.h"

namespace tsumugi::platform {

class AudioLog;

/// A queue of fixed capacity that never allocates (the mix pushes to it).
template <typename T, size_t N>
class FixedRing {
 public:
  bool Empty() const { return mCount == 0; }
  size_t Size() const { return mCount; }
  bool Full() const { return mCount == N; }
  T& Front() { return mItems[mHead]; }
  void PushBack(T item) {
    mItems[(mHead + mCount) % N] = item;
    ++mCount;
  }
  void PopFront() {
    mHead = (mHead + 1) % N;
    --mCount;
  }
  void Clear() { mHead = mCount = 0; }
  T& operator[](size_t i) { return mItems[(mHead + i) % N]; }

 private:
  T mItems[N] = {};
  size_t mHead = 0;
  size_t mCount = 0;
};

/// Test builds: every device stands still (no block ever finishes), as on a stalled sound card.
void SetWaveOutStalledForTests(bool stalled);

/// The devices of one mixer.
class MixerWaveOut : public WaveOut {
 public:
  /// deviceCount: what DeviceCount answers (0: every open fails). mainThread: the thread whose
  /// writes the headless mix never waits for (it cannot write while the mix runs).
  MixerWaveOut(std::shared_ptr<AudioMixer> mixer, int deviceCount, std::thread::id mainThread,
               AudioLog* log = nullptr)
      : mMixer(std::move(mixer)), mCount(deviceCount), mMainThread(mainThread), mLog(log) {}
  int DeviceCount() override { return mCount; }
  std::unique_ptr<WaveOutDevice> Open(const WaveFormat& format, WaveOutCallback callback,
                                      void* context, WaveOutResult* result) override;

 private:
  std::shared_ptr<AudioMixer> mMixer;
  int mCount;
  std::thread::id mMainThread;
  AudioLog* mLog;
};

/// The mix side of one open device (shared by the device object and the mixer).
class WaveOutVoice : public Voice {
 public:
  WaveOutVoice(const WaveFormat& format, std::thread::id mainThread);
  ~WaveOutVoice() override;
  void MixInto(float* out, size_t frames, bool mayWait) override;
  bool Finished() const override { return mClosed.load(std::memory_order_acquire); }

  /// How long the headless mix waits in all for a writer that is behind.
  static constexpr int kWaitLimitMs = 10000;

 private:
  friend class MixerWaveOutDevice;
  friend class MixerWaveOut;

  struct Prepared {
    uint32_t capacityBytes = 0;  // the length at prepare time
    std::vector<float> samples;
    size_t frames = 0;      // converted frames of the current write
    uint32_t srcBytes = 0;  // the caller's bytes of the current write
  };

  WaveFormat mFormat;
  std::thread::id mMainThread;
  SDL_AudioStream* mConvert = nullptr;
  std::mutex mLock;  // the queue, the done list, the flags below
  std::condition_variable mChanged;
  FixedRing<WaveBuffer*, 256> mQueue;
  FixedRing<WaveBuffer*, 256> mDone;
  size_t mHeadFrame = 0;
  uint64_t mPlayedBytes = 0;
  bool mPaused = false;
  bool mLastWriteOffMain = false;
  std::atomic<bool> mClosed{false};
  std::atomic<uint32_t> mVolume{0xFFFFFFFFu};
  int mWaitedMs = 0;
  bool mToldLate = false;
  // The notifier.
  SDL_sem* mNotify = nullptr;
  std::atomic<bool> mNotifierQuit{false};
  std::thread mNotifier;
  WaveOutCallback mCallback = nullptr;
  void* mContext = nullptr;
};

}  // namespace tsumugi::platform
