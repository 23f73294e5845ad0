// The mixer of every sound the player makes: voices summed in float at 44 100 Hz stereo. A
// voice is a decoded buffer (wave files, the sound call, the beep), a stream fed by a producer
// thread (CD tracks, MIDI, MPEG files), or a wave-out device (sdl_wave_out). Each voice brings
// its sound to the mix format with an SDL_AudioStream of its own, outside the output's
// callback: the callback only adds samples, and never blocks, allocates, reads or decodes.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_out.h"

namespace tsumugi::platform {

/// One sound in the mix.
class Voice {
 public:
  virtual ~Voice() = default;
  /// Adds up to frames frames of the voice into out. mayWait as MixSource::Render.
  virtual void MixInto(float* out, size_t frames, bool mayWait) = 0;
  /// True once the voice has nothing more to give; the mixer then drops it (on the main thread).
  virtual bool Finished() const = 0;
};

/// Sound decoded whole: interleaved stereo floats at the mix rate.
using MixBuffer = std::vector<float>;

/// A decoded buffer played once or looping, from the moment Start is called.
class BufferVoice : public Voice {
 public:
  explicit BufferVoice(std::shared_ptr<const MixBuffer> buffer) : mBuffer(std::move(buffer)) {}
  void MixInto(float* out, size_t frames, bool mayWait) override;
  bool Finished() const override { return mFinished.load(std::memory_order_acquire); }

  /// Starts (or restarts) at a frame of the mix, once or looping.
  void Start(size_t frame, bool loop);
  /// Silences the voice for good.
  void Stop() { mFinished.store(true, std::memory_order_release); }
  /// True between Start and the end (or Stop).
  bool Playing() const { return mStarted.load(std::memory_order_acquire) && !Finished(); }
  /// Frames of the buffer played so far.
  size_t PositionFrames() const { return mPos.load(std::memory_order_acquire); }
  size_t LengthFrames() const { return mBuffer->size() / kMixChannels; }

 private:
  std::shared_ptr<const MixBuffer> mBuffer;
  std::atomic<size_t> mPos{0};
  std::atomic<bool> mStarted{false};
  std::atomic<bool> mLoop{false};
  std::atomic<bool> mFinished{false};
};

/// A stream: a producer thread decodes ahead into a ring of mix frames that the mix drains.
/// Headless (mayWait) the mix waits, bounded, for the producer rather than playing silence,
/// so a capture is the same in every run.
class StreamVoice : public Voice {
 public:
  /// Takes the opened producer; name says what the stream is in log lines ("CD", "MIDI").
  /// The thread starts at once and decodes ahead; the voice sounds from Start on.
  StreamVoice(std::unique_ptr<PcmProducer> producer, std::string name);
  ~StreamVoice() override;
  StreamVoice(const StreamVoice&) = delete;
  StreamVoice& operator=(const StreamVoice&) = delete;

  void MixInto(float* out, size_t frames, bool mayWait) override;
  bool Finished() const override { return mFinished.load(std::memory_order_acquire); }

  /// Lets the voice sound.
  void Start() { mStarted.store(true, std::memory_order_release); }
  /// Holds or releases the voice where it is.
  void SetPaused(bool paused) { mPaused.store(paused, std::memory_order_release); }
  /// Ends the producer thread and silences the voice (main thread; returns when the thread has
  /// ended).
  void Stop();
  /// True from Start until the stream has been played out or stopped.
  bool Playing() const { return mStarted.load(std::memory_order_acquire) && !Finished(); }
  /// Mix frames played.
  uint64_t PositionFrames() const { return mPlayed.load(std::memory_order_acquire); }

  /// How long the mix waits for a late producer in all before it goes on without it.
  static constexpr int kWaitLimitMs = 10000;
  /// How long a headless Stop waits at most for the producer to fill the ring.
  static constexpr int kStopSettleMs = 2000;

 private:
  void Produce();
  /// True while one more chunk from the producer stays within a ring's length of read.
  bool MayProduce(uint64_t read) const;

  std::unique_ptr<PcmProducer> mProducer;
  std::string mName;
  SDL_AudioStream* mConvert = nullptr;
  std::vector<float> mRing;  // kRingFrames stereo frames
  std::atomic<uint64_t> mWritten{0};
  std::atomic<uint64_t> mRead{0};
  std::atomic<uint64_t> mPlayed{0};
  std::atomic<bool> mEnded{false};  // the producer has delivered its last frame
  std::atomic<bool> mStopping{false};
  std::atomic<bool> mStarted{false};
  std::atomic<bool> mPaused{false};
  std::atomic<bool> mFinished{false};
  SDL_sem* mSpace = nullptr;             // posted by the mix when it has drained room for a chunk
  std::atomic<bool> mWantsSpace{false};  // the producer waits on mSpace
  std::atomic<uint64_t> mProducedFrames{0};  // frames the producer has given, at its own rate
  int mSourceRate = 1;
  std::atomic<bool> mMixedWaiting{false};  // mixed headless (the mix waits for the producer)
  std::mutex mProducedLock;                // the headless mix waits on mProduced
  std::condition_variable mProduced;
  int mWaitedMs = 0;
  bool mToldLate = false;
  std::thread mThread;
};

/// The mix.
class AudioMixer : public MixSource {
 public:
  AudioMixer() { mVoices.reserve(kMaxVoices); }
  /// Adds a voice (main thread or a device's own thread). False when the mix is full.
  bool Add(std::shared_ptr<Voice> voice);
  /// Takes a voice out of the mix at once.
  void Remove(const Voice* voice);
  /// Drops the voices that have finished (main thread); their memory is freed here, never on
  /// the output's thread.
  void Collect();
  /// MixSource: sums every voice. Without mayWait it never blocks: when another thread is
  /// changing the voice list at that instant, the period stays silent.
  void Render(float* out, size_t frames, bool mayWait) override;
  /// Frames rendered since start: the mix's clock.
  uint64_t RenderedFrames() const { return mRendered.load(std::memory_order_acquire); }

  static constexpr size_t kMaxVoices = 64;

 private:
  std::mutex mLock;
  std::vector<std::shared_ptr<Voice>> mVoices;
  std::atomic<uint64_t> mRendered{0};
};

/// Converts interleaved PCM of a shape into the mix format through an SDL_AudioStream. format
/// is an SDL audio format (AUDIO_U8, AUDIO_S16LSB, AUDIO_F32SYS ...). False when SDL refuses.
bool ConvertToMix(SDL_AudioFormat format, int channels, int rate, const void* data, size_t bytes,
                  MixBuffer& out);

}  // namespace tsumugi::platform
