// Wave-out devices on the mixer.
#include "platform/sdl/sdl_wave_out.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/audio_log.h"

namespace tsumugi::platform {

namespace {

// Converted frames a prepared block may need beyond its own: what the resampler held back
// from the blocks before it.
constexpr size_t kCarryFrames = 4096;

// Open admits only 8 and 16 bits, so whatever is not 8 is 16: unsigned bytes or signed
// little-endian words.
SDL_AudioFormat SdlFormat(const WaveFormat& format) {
  return format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

// Bytes of one sample for all channels: 16-bit stereo gives 4, 8-bit mono 1. The formats Open
// admits never give 0, so callers divide by it.
uint32_t FrameBytes(const WaveFormat& format) {
  return static_cast<uint32_t>(format.channels * format.bitsPerSample / 8);
}

// Set by the test build only: the devices stand still as a stalled sound card does.
std::atomic<bool> sStalled{false};

}  // namespace

void SetWaveOutStalledForTests(bool stalled) { sStalled.store(stalled); }

/// The device object the caller holds.
class MixerWaveOutDevice : public WaveOutDevice {
 public:
  MixerWaveOutDevice(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<WaveOutVoice> voice,
                     AudioLog* log)
      : mMixer(std::move(mixer)), mVoice(std::move(voice)), mLog(log) {}
  // Reset has to come first: Close refuses while blocks are queued, and Reset moves them to the
  // finished list, which Close then has delivered to the callback.
  ~MixerWaveOutDevice() override {
    if (!mOpen) return;
    Reset();
    Close();
  }

  WaveOutResult Prepare(WaveBuffer& buffer) override {
    if (!mOpen || !buffer.data) return WaveOutResult::kError;
    if (buffer.flags.load() & kWaveBufferPrepared) return WaveOutResult::kOk;
    auto prepared = std::make_unique<WaveOutVoice::Prepared>();
    const WaveFormat& f = mVoice->mFormat;
    const size_t frames = buffer.length / FrameBytes(f);
    // The size in output frames, with 2 for rounding. For example, 4096 bytes of 16-bit stereo at
    // 22050 Hz are 1024 frames, which become 2048 + 2 + 4096 = 6146 frames, or 12292 floats.
    const size_t converted =
        frames * static_cast<size_t>(kMixRate) / static_cast<size_t>(f.samplesPerSecond) + 2 +
        kCarryFrames;
    prepared->capacityBytes = buffer.length;
    prepared->samples.resize(converted * kMixChannels);
    // Held by pointer, so that the address kept in deviceData stays good when the vector grows.
    mPrepared.push_back(std::move(prepared));
    buffer.deviceData = mPrepared.back().get();
    buffer.flags.store(kWaveBufferPrepared);
    return WaveOutResult::kOk;
  }

  WaveOutResult Unprepare(WaveBuffer& buffer) override {
    if (!mOpen) return WaveOutResult::kError;
    if (!(buffer.flags.load() & kWaveBufferPrepared)) return WaveOutResult::kOk;
    // The mix reads the samples of a queued block, so they must not be freed yet.
    if (buffer.flags.load() & kWaveBufferQueued) return WaveOutResult::kStillPlaying;
    for (auto it = mPrepared.begin(); it != mPrepared.end(); ++it) {
      if (it->get() == buffer.deviceData) {
        mPrepared.erase(it);
        break;
      }
    }
    buffer.deviceData = nullptr;
    buffer.flags.fetch_and(~static_cast<uint32_t>(kWaveBufferPrepared));
    return WaveOutResult::kOk;
  }

  // Converts the block outside the lock, then queues it under the lock, so that the mix is held up
  // only for the moment of queueing.
  WaveOutResult Write(WaveBuffer& buffer) override {
    if (!mOpen) return WaveOutResult::kError;
    if (!(buffer.flags.load() & kWaveBufferPrepared) || !buffer.deviceData) {
      return WaveOutResult::kUnprepared;
    }
    if (buffer.flags.load() & kWaveBufferQueued) return WaveOutResult::kError;
    auto* prepared = static_cast<WaveOutVoice::Prepared*>(buffer.deviceData);
    WaveOutVoice& v = *mVoice;
    const uint32_t frameBytes = FrameBytes(v.mFormat);
    // A trailing partial frame is dropped: 4099 bytes of 16-bit stereo count as 4096.
    const uint32_t length = buffer.length / frameBytes * frameBytes;
    // The caller may have changed the length since Prepare; a shorter block fits, a longer one
    // would not.
    if (length > prepared->capacityBytes) return WaveOutResult::kError;
    // The conversion runs here, on the writer's thread, never in the mix.
    size_t frames = 0;
    // An empty block, or one whose conversion yields nothing, is still queued with 0 frames.
    // MixInto finishes it at once, so the callback hears of it like any other.
    if (length > 0 && SDL_AudioStreamPut(v.mConvert, buffer.data, static_cast<int>(length)) == 0) {
      const int got =
          SDL_AudioStreamGet(v.mConvert, prepared->samples.data(),
                             static_cast<int>(prepared->samples.size() * sizeof(float)));
      if (got > 0) frames = static_cast<size_t>(got) / (kMixChannels * sizeof(float));
    }
    prepared->frames = frames;
    prepared->srcBytes = length;
    {
      std::lock_guard<std::mutex> lock(v.mLock);
      // Finished blocks not yet reported count too. Every queued block moves to mDone later, and
      // Reset moves all of them together, so this sum keeps mDone within 256.
      if (v.mQueue.Full() || v.mDone.Size() + v.mQueue.Size() >= 256) {
        return WaveOutResult::kError;
      }
      buffer.flags.store(kWaveBufferPrepared | kWaveBufferQueued);
      v.mQueue.PushBack(&buffer);
      v.mLastWriteOffMain = std::this_thread::get_id() != v.mMainThread;
    }
    v.mChanged.notify_all();
    return WaveOutResult::kOk;
  }

  // Hands back the queued blocks as done, in their order, without playing the rest. Their
  // callbacks run on the notifier thread, perhaps after this has returned.
  WaveOutResult Reset() override {
    if (!mOpen) return WaveOutResult::kError;
    WaveOutVoice& v = *mVoice;
    {
      std::lock_guard<std::mutex> lock(v.mLock);
      for (size_t i = 0; i < v.mQueue.Size(); ++i) {
        WaveBuffer* b = v.mQueue[i];
        b->flags.store(kWaveBufferPrepared | kWaveBufferDone);
        v.mDone.PushBack(b);
      }
      v.mQueue.Clear();
      v.mHeadFrame = 0;
      v.mPlayedBytes = 0;
      v.mPaused = false;
      // Drops what the resampler held back, so that the next block does not begin with the tail of
      // the old sound.
      SDL_AudioStreamClear(v.mConvert);
    }
    v.mChanged.notify_all();
    // One post is enough for many blocks, because the notifier empties mDone each time it wakes.
    SDL_SemPost(v.mNotify);
    if (mLog) mLog->Request("waveOutReset", 0, "");
    return WaveOutResult::kOk;
  }

  WaveOutResult Pause() override { return SetPaused(true); }
  WaveOutResult Restart() override { return SetPaused(false); }

  WaveOutResult SetVolume(uint32_t volume) override {
    if (!mOpen) return WaveOutResult::kError;
    mVoice->mVolume.store(volume);
    return WaveOutResult::kOk;
  }
  uint32_t Volume() const override { return mVoice->mVolume.load(); }

  // The bytes of the finished blocks plus the played share of the head block, in whole source
  // frames. With 4096 source bytes of 4-byte frames converted to 2048 frames, of which 512 are
  // played, the share is 1024 * 512 / 2048 * 4 = 1024 bytes.
  uint64_t PositionBytes() override {
    if (!mOpen) return 0;
    WaveOutVoice& v = *mVoice;
    std::lock_guard<std::mutex> lock(v.mLock);
    uint64_t bytes = v.mPlayedBytes;
    if (!v.mQueue.Empty()) {
      const auto* head = static_cast<const WaveOutVoice::Prepared*>(v.mQueue.Front()->deviceData);
      if (head->frames > 0) {
        const uint32_t frameBytes = FrameBytes(v.mFormat);
        bytes += static_cast<uint64_t>(head->srcBytes / frameBytes) * v.mHeadFrame / head->frames *
                 frameBytes;
      }
    }
    return bytes;
  }

  // Must not be called from the kDone callback, which runs on the notifier thread that is joined
  // here. With blocks still queued it changes nothing and returns kStillPlaying.
  WaveOutResult Close() override {
    if (!mOpen) return WaveOutResult::kError;
    WaveOutVoice& v = *mVoice;
    {
      std::lock_guard<std::mutex> lock(v.mLock);
      if (!v.mQueue.Empty()) return WaveOutResult::kStillPlaying;
      v.mClosed.store(true, std::memory_order_release);
    }
    v.mChanged.notify_all();
    // Every notice is delivered before the device is gone.
    v.mNotifierQuit.store(true, std::memory_order_release);
    SDL_SemPost(v.mNotify);
    if (v.mNotifier.joinable()) v.mNotifier.join();
    mMixer->Remove(mVoice.get());
    // Cleared before the kClose callback, so a call into the device from there is refused.
    mOpen = false;
    if (v.mCallback) v.mCallback(WaveOutMessage::kClose, nullptr, v.mContext);
    if (mLog) mLog->Request("waveOutClose", 0, "");
    return WaveOutResult::kOk;
  }

 private:
  WaveOutResult SetPaused(bool paused) {
    if (!mOpen) return WaveOutResult::kError;
    {
      std::lock_guard<std::mutex> lock(mVoice->mLock);
      // The queue and the place in the head block are kept, so Restart goes on at the same frame.
      mVoice->mPaused = paused;
    }
    mVoice->mChanged.notify_all();
    return WaveOutResult::kOk;
  }

  std::shared_ptr<AudioMixer> mMixer;
  std::shared_ptr<WaveOutVoice> mVoice;
  AudioLog* mLog;
  // Owns the converted samples that deviceData points to, from Prepare until Unprepare or the end
  // of the device.
  std::vector<std::unique_ptr<WaveOutVoice::Prepared>> mPrepared;
  bool mOpen = true;
};

WaveOutVoice::WaveOutVoice(const WaveFormat& format, std::thread::id mainThread)
    : mFormat(format), mMainThread(mainThread) {}

// Also cleans up after an Open that failed halfway, when no device object exists to call Close.
// The notifier is joined before the semaphore it sleeps on is destroyed.
WaveOutVoice::~WaveOutVoice() {
  mNotifierQuit.store(true);
  if (mNotify) SDL_SemPost(mNotify);
  if (mNotifier.joinable()) mNotifier.join();
  if (mConvert) SDL_FreeAudioStream(mConvert);
  if (mNotify) SDL_DestroySemaphore(mNotify);
}

// Adds the queued blocks onto what out already holds and carries on across block ends. Without
// mayWait it never blocks on the lock.
void WaveOutVoice::MixInto(float* out, size_t frames, bool mayWait) {
  std::unique_lock<std::mutex> lock(mLock, std::defer_lock);
  if (mayWait) {
    lock.lock();
  } else if (!lock.try_lock()) {
    return;  // the writer is queueing a block this instant; this period skips the device
  }
  const uint32_t volume = mVolume.load(std::memory_order_relaxed);
  // The low word is the left volume and the high word the right: 0x80004000 gives about 0.25 left
  // and 0.5 right.
  const float left = static_cast<float>(volume & 0xFFFF) / 65535.0f;
  const float right = static_cast<float>(volume >> 16) / 65535.0f;
  size_t done = 0;
  bool finishedAny = false;
  while (done < frames && !mClosed.load(std::memory_order_relaxed)) {
    if (mPaused || sStalled.load(std::memory_order_relaxed)) break;
    if (mQueue.Empty()) {
      // Headless, a writer on another thread that has not caught up with the virtual clock is
      // waited for (bounded), so that its blocks sound where they would in real time.
      if (!mayWait || !mLastWriteOffMain || mWaitedMs >= kWaitLimitMs) break;
      // The writer may be waiting for the blocks this call has finished (a sink that plays
      // out its last blocks before it closes): it hears of them before the wait, not after.
      if (finishedAny) {
        SDL_SemPost(mNotify);
        finishedAny = false;
      }
      const auto start = std::chrono::steady_clock::now();
      // The wait releases the lock, which lets Write queue a block. It runs in slices of at most
      // 100 ms, and the time adds up in mWaitedMs across calls.
      mChanged.wait_for(lock, std::chrono::milliseconds(100), [&] {
        return !mQueue.Empty() || mPaused || mClosed.load(std::memory_order_relaxed);
      });
      mWaitedMs += static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
      if (mWaitedMs >= kWaitLimitMs && !mToldLate) {
        mToldLate = true;
        std::fprintf(stderr,
                     "tsumugi: audio: a wave-out writer is more than %d s late; its device "
                     "plays on without waiting\n",
                     kWaitLimitMs / 1000);
      }
      continue;
    }
    WaveBuffer* head = mQueue.Front();
    auto* prepared = static_cast<Prepared*>(head->deviceData);
    // Limited by the room in the output and by the rest of the block. For 1024 frames and blocks
    // of 600, the first pass takes 600 and the second 424, leaving mHeadFrame at 424.
    const size_t n = std::min(frames - done, prepared->frames - mHeadFrame);
    const float* from = prepared->samples.data() + mHeadFrame * kMixChannels;
    float* to = out + done * kMixChannels;
    for (size_t i = 0; i < n; ++i) {
      to[2 * i] += from[2 * i] * left;
      to[2 * i + 1] += from[2 * i + 1] * right;
    }
    done += n;
    mHeadFrame += n;
    if (mHeadFrame >= prepared->frames) {
      mQueue.PopFront();
      mHeadFrame = 0;
      mPlayedBytes += prepared->srcBytes;
      head->flags.store(kWaveBufferPrepared | kWaveBufferDone);
      mDone.PushBack(head);
      finishedAny = true;
    }
  }
  // Unlocked before the post, so the notifier does not wake up only to wait for this lock.
  lock.unlock();
  if (finishedAny) SDL_SemPost(mNotify);
}

std::unique_ptr<WaveOutDevice> MixerWaveOut::Open(const WaveFormat& format,
                                                  WaveOutCallback callback, void* context,
                                                  WaveOutResult* result) {
  auto fail = [&](WaveOutResult why) -> std::unique_ptr<WaveOutDevice> {
    if (result) *result = why;
    if (mLog) mLog->Request("waveOutOpen", static_cast<uint32_t>(why), "");
    return nullptr;
  };
  if (mCount <= 0) return fail(WaveOutResult::kNoDevice);
  if ((format.channels != 1 && format.channels != 2) ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSecond < 8000 ||
      format.samplesPerSecond > 192000) {
    return fail(WaveOutResult::kBadFormat);
  }
  auto voice = std::make_shared<WaveOutVoice>(format, mMainThread);
  voice->mConvert =
      SDL_NewAudioStream(SdlFormat(format), static_cast<Uint8>(format.channels),
                         format.samplesPerSecond, AUDIO_F32SYS, kMixChannels, kMixRate);
  voice->mNotify = SDL_CreateSemaphore(0);
  // On failure the voice's destructor frees whichever of the two was made.
  if (!voice->mConvert || !voice->mNotify) return fail(WaveOutResult::kError);
  voice->mCallback = callback;
  voice->mContext = context;
  // The thread takes a raw pointer: a shared one would keep the voice alive for as long as its own
  // thread runs. The destructor joins the thread, so the pointer stays valid.
  WaveOutVoice* v = voice.get();
  // The notifier: tells the callback of each finished block, in order, off the mix.
  voice->mNotifier = std::thread([v] {
    for (;;) {
      SDL_SemWait(v->mNotify);
      for (;;) {
        WaveBuffer* buffer = nullptr;
        {
          std::lock_guard<std::mutex> lock(v->mLock);
          if (v->mDone.Empty()) break;
          buffer = v->mDone.Front();
          v->mDone.PopFront();
        }
        // Called without the lock, so the callback may itself write the next block.
        if (v->mCallback) v->mCallback(WaveOutMessage::kDone, buffer, v->mContext);
      }
      // Ends only with mDone empty. A block finished since the loop above is followed by its own
      // post, which brings the thread round again.
      if (v->mNotifierQuit.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(v->mLock);
        if (v->mDone.Empty()) return;
      }
    }
  });
  // Comes after the voice is fully set up, since the mix may pull it from here on.
  if (!mMixer->Add(voice)) return fail(WaveOutResult::kError);
  if (callback) callback(WaveOutMessage::kOpen, nullptr, context);
  if (result) *result = WaveOutResult::kOk;
  if (mLog) mLog->Request("waveOutOpen", 0, "");
  return std::make_unique<MixerWaveOutDevice>(mMixer, std::move(voice), mLog);
}

}  // namespace tsumugi::platform
