// The mixer and its buffer and stream voices.
#include "platform/sdl/audio_mixer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace tsumugi::platform {

namespace {

// Frames of mix the producer of a stream keeps ready (about 0.37 s).
constexpr size_t kRingFrames = 16384;
// Frames a producer is asked for at a time.
constexpr size_t kProduceFrames = 1024;

}  // namespace

bool ConvertToMix(SDL_AudioFormat format, int channels, int rate, const void* data, size_t bytes,
                  MixBuffer& out) {
  out.clear();
  if (channels < 1 || channels > 8 || rate < kMinSourceRate || rate > kMaxSourceRate) return false;
  SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate,
                                               AUDIO_F32SYS, kMixChannels, kMixRate);
  if (!stream) return false;
  bool ok = true;
  // Fed in slices: SDL's stream takes an int length.
  const auto* bytesIn = static_cast<const uint8_t*>(data);
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  const size_t whole = frameBytes ? bytes / frameBytes * frameBytes : 0;
  const size_t slice = frameBytes * 65536;
  std::vector<float> chunk;
  auto drain = [&] {
    for (;;) {
      const int available = SDL_AudioStreamAvailable(stream);
      if (available <= 0) return;
      chunk.resize(static_cast<size_t>(available) / sizeof(float));
      const int got = SDL_AudioStreamGet(stream, chunk.data(), available);
      if (got <= 0) return;
      out.insert(out.end(), chunk.begin(), chunk.begin() + got / static_cast<int>(sizeof(float)));
    }
  };
  for (size_t done = 0; ok && done < whole; done += slice) {
    const size_t n = std::min(slice, whole - done);
    ok = SDL_AudioStreamPut(stream, bytesIn + done, static_cast<int>(n)) == 0;
    drain();
  }
  // SDL's stream keeps the last source frames of a resampling back even through a flush:
  // silence after the sound pushes them out, and the result is cut to the sound's length.
  if (ok && rate != kMixRate) {
    const std::vector<uint8_t> silence(frameBytes * 4096,
                                       format == AUDIO_U8 ? uint8_t{0x80} : uint8_t{0});
    ok = SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0;
  }
  if (ok) ok = SDL_AudioStreamFlush(stream) == 0;
  drain();
  SDL_FreeAudioStream(stream);
  const size_t frames =
      frameBytes ? static_cast<size_t>((static_cast<uint64_t>(whole / frameBytes) * kMixRate +
                                        static_cast<uint64_t>(rate) / 2) /
                                       static_cast<uint64_t>(rate))
                 : 0;
  out.resize(std::min(out.size() / kMixChannels, frames) * kMixChannels);
  return ok;
}

void BufferVoice::Start(size_t frame, bool loop) {
  mPos.store(std::min(frame, LengthFrames()), std::memory_order_release);
  mLoop.store(loop, std::memory_order_release);
  mStarted.store(true, std::memory_order_release);
}

void BufferVoice::MixInto(float* out, size_t frames, bool) {
  if (!mStarted.load(std::memory_order_acquire) || Finished()) return;
  const size_t length = LengthFrames();
  const bool loop = mLoop.load(std::memory_order_acquire);
  size_t pos = mPos.load(std::memory_order_acquire);
  const float* samples = mBuffer->data();
  size_t done = 0;
  while (done < frames) {
    if (pos >= length) {
      if (!loop || length == 0) {
        mPos.store(length, std::memory_order_release);
        mFinished.store(true, std::memory_order_release);
        return;
      }
      pos = 0;
    }
    const size_t n = std::min(frames - done, length - pos);
    const float* from = samples + pos * kMixChannels;
    float* to = out + done * kMixChannels;
    for (size_t i = 0; i < n * kMixChannels; ++i) to[i] += from[i];
    pos += n;
    done += n;
  }
  // A sound that ends exactly here is over at once, so "stopped" is answered on time.
  if (pos >= length && !loop) mFinished.store(true, std::memory_order_release);
  mPos.store(pos, std::memory_order_release);
}

StreamVoice::StreamVoice(std::unique_ptr<PcmProducer> producer, std::string name)
    : mProducer(std::move(producer)), mName(std::move(name)) {
  const PcmShape shape = mProducer->Shape();
  mSourceRate = std::max(shape.samplesPerSecond, 1);
  mRing.resize(kRingFrames * kMixChannels);
  mConvert = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(shape.channels),
                                shape.samplesPerSecond, AUDIO_F32SYS, kMixChannels, kMixRate);
  mSpace = SDL_CreateSemaphore(0);
  if (!mConvert || !mSpace) {
    mEnded = true;
    mFinished = true;
    return;
  }
  mThread = std::thread([this] { Produce(); });
}

StreamVoice::~StreamVoice() {
  Stop();
  if (mConvert) SDL_FreeAudioStream(mConvert);
  if (mSpace) SDL_DestroySemaphore(mSpace);
}

void StreamVoice::Stop() {
  if (mMixedWaiting.load(std::memory_order_acquire) && !mStopping.load(std::memory_order_acquire)) {
    // Headless, the producer first decodes as far ahead as it may (or to its end): how much it
    // had decoded then depends on the mix's position alone, not on how the threads ran. The
    // MIDI synthesizer is shared by every play and part of its state lives on past a reset, so
    // the next play sounds the same in every run only when this one rendered the same number
    // of frames. The mix stands still meanwhile: it runs on this thread.
    std::unique_lock<std::mutex> lock(mProducedLock);
    mProduced.wait_for(lock, std::chrono::milliseconds(kStopSettleMs), [&] {
      return mEnded.load(std::memory_order_acquire) ||
             !MayProduce(mRead.load(std::memory_order_acquire));
    });
  }
  mStopping.store(true, std::memory_order_release);
  mFinished.store(true, std::memory_order_release);
  if (mSpace) SDL_SemPost(mSpace);
  if (mThread.joinable()) mThread.join();
}

void StreamVoice::Produce() {
  const PcmShape shape = mProducer->Shape();
  std::vector<float> decoded(kProduceFrames * static_cast<size_t>(shape.channels));
  std::vector<float> converted(kProduceFrames * kMixChannels);
  bool producerDone = false;
  while (!mStopping.load(std::memory_order_acquire)) {
    if (!producerDone &&
        SDL_AudioStreamAvailable(mConvert) <
            static_cast<int>(kProduceFrames * kMixChannels * sizeof(float)) &&
        MayProduce(mRead.load(std::memory_order_acquire))) {
      const size_t n = mProducer->Produce(decoded.data(), kProduceFrames);
      {
        std::lock_guard<std::mutex> lock(mProducedLock);
        mProducedFrames.store(mProducedFrames.load(std::memory_order_relaxed) + n,
                              std::memory_order_release);
      }
      mProduced.notify_all();
      if (n == 0 || SDL_AudioStreamPut(mConvert, decoded.data(),
                                       static_cast<int>(n * shape.channels * sizeof(float))) != 0) {
        SDL_AudioStreamFlush(mConvert);
        producerDone = true;
      }
    }
    const int availableBytes = SDL_AudioStreamAvailable(mConvert);
    if (availableBytes <= 0 && producerDone) break;
    const uint64_t written = mWritten.load(std::memory_order_relaxed);
    const uint64_t space = kRingFrames - (written - mRead.load(std::memory_order_acquire));
    const size_t ringPos = static_cast<size_t>(written % kRingFrames);
    size_t want = std::min<size_t>(
        {static_cast<size_t>(space), kRingFrames - ringPos, converted.size() / kMixChannels});
    want = std::min(want, static_cast<size_t>(availableBytes) / (kMixChannels * sizeof(float)));
    if (space < kProduceFrames || want == 0) {
      // Sleeps until the mix has drained a whole chunk's room: woken for every period it
      // drains, the thread would run as often as the clock moves (each millisecond headless)
      // to copy a few frames.
      mWantsSpace.store(true);
      if (kRingFrames - (written - mRead.load()) < kProduceFrames ||
          (SDL_AudioStreamAvailable(mConvert) <= 0 && !MayProduce(mRead.load()))) {
        SDL_SemWaitTimeout(mSpace, 20);
      }
      mWantsSpace.store(false);
      continue;
    }
    const int got = SDL_AudioStreamGet(mConvert, converted.data(),
                                       static_cast<int>(want * kMixChannels * sizeof(float)));
    if (got <= 0) continue;
    const size_t frames = static_cast<size_t>(got) / (kMixChannels * sizeof(float));
    std::memcpy(&mRing[ringPos * kMixChannels], converted.data(),
                frames * kMixChannels * sizeof(float));
    {
      std::lock_guard<std::mutex> lock(mProducedLock);
      mWritten.store(written + frames, std::memory_order_release);
    }
    mProduced.notify_all();
  }
  {
    std::lock_guard<std::mutex> lock(mProducedLock);
    mEnded.store(true, std::memory_order_release);
  }
  mProduced.notify_all();
}

bool StreamVoice::MayProduce(uint64_t read) const {
  // What has been produced, in mix frames, with one more chunk stays within a ring's length of
  // the mix's position: a producer is never further ahead than that.
  const uint64_t produced = mProducedFrames.load(std::memory_order_acquire) + kProduceFrames;
  const uint64_t producedMix = produced * kMixRate / static_cast<uint64_t>(mSourceRate);
  return producedMix <= read + kRingFrames;
}

void StreamVoice::MixInto(float* out, size_t frames, bool mayWait) {
  if (!mStarted.load(std::memory_order_acquire) || mPaused.load(std::memory_order_acquire) ||
      Finished()) {
    return;
  }
  if (mayWait) mMixedWaiting.store(true, std::memory_order_release);
  size_t done = 0;
  while (done < frames) {
    const uint64_t read = mRead.load(std::memory_order_relaxed);
    const uint64_t available = mWritten.load(std::memory_order_acquire) - read;
    if (available == 0) {
      if (mEnded.load(std::memory_order_acquire) &&
          mWritten.load(std::memory_order_acquire) == read) {
        mFinished.store(true, std::memory_order_release);
        return;
      }
      if (!mayWait || mWaitedMs >= kWaitLimitMs) return;  // an underrun: silence this period
      // Headless: the producer is behind the virtual clock; wait for it, so that the capture
      // does not depend on how fast this machine decodes.
      const auto start = std::chrono::steady_clock::now();
      {
        std::unique_lock<std::mutex> lock(mProducedLock);
        mProduced.wait_for(lock, std::chrono::milliseconds(100), [&] {
          return mEnded.load(std::memory_order_acquire) ||
                 mWritten.load(std::memory_order_acquire) != read;
        });
      }
      mWaitedMs += static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
      if (mWaitedMs >= kWaitLimitMs && !mToldLate) {
        mToldLate = true;
        std::fprintf(stderr,
                     "tsumugi: audio: the %s stream's decoder is more than %d s late; it plays "
                     "on without waiting\n",
                     mName.c_str(), kWaitLimitMs / 1000);
      }
      continue;
    }
    const size_t ringPos = static_cast<size_t>(read % kRingFrames);
    const size_t n =
        static_cast<size_t>(std::min<uint64_t>({available, frames - done, kRingFrames - ringPos}));
    const float* from = &mRing[ringPos * kMixChannels];
    float* to = out + done * kMixChannels;
    for (size_t i = 0; i < n * kMixChannels; ++i) to[i] += from[i];
    mRead.store(read + n);
    mPlayed.fetch_add(n, std::memory_order_acq_rel);
    done += n;
    // The producer looks at the read position again after it has said it waits (both in
    // sequentially consistent order), so one of the two sees the other.
    if (mWantsSpace.load() &&
        kRingFrames - (mWritten.load(std::memory_order_acquire) - (read + n)) >= kProduceFrames &&
        mWantsSpace.exchange(false)) {
      SDL_SemPost(mSpace);
    }
  }
  if (mEnded.load(std::memory_order_acquire) &&
      mWritten.load(std::memory_order_acquire) == mRead.load(std::memory_order_acquire)) {
    mFinished.store(true, std::memory_order_release);
  }
}

bool AudioMixer::Add(std::shared_ptr<Voice> voice) {
  std::lock_guard<std::mutex> lock(mLock);
  if (mVoices.size() >= kMaxVoices) return false;
  mVoices.push_back(std::move(voice));
  return true;
}

void AudioMixer::Remove(const Voice* voice) {
  std::shared_ptr<Voice> removed;  // released after the lock
  std::lock_guard<std::mutex> lock(mLock);
  for (auto it = mVoices.begin(); it != mVoices.end(); ++it) {
    if (it->get() == voice) {
      removed = std::move(*it);
      mVoices.erase(it);
      break;
    }
  }
}

void AudioMixer::Collect() {
  std::vector<std::shared_ptr<Voice>> finished;
  {
    std::lock_guard<std::mutex> lock(mLock);
    for (auto it = mVoices.begin(); it != mVoices.end();) {
      if ((*it)->Finished()) {
        finished.push_back(std::move(*it));
        it = mVoices.erase(it);
      } else {
        ++it;
      }
    }
  }
  // finished goes out of scope here, outside the lock.
}

void AudioMixer::Render(float* out, size_t frames, bool mayWait) {
  std::fill(out, out + frames * kMixChannels, 0.0f);
  std::unique_lock<std::mutex> lock(mLock, std::defer_lock);
  if (mayWait) {
    lock.lock();
  } else {
    // Another thread holds the list only for a pointer's move; a few tries cover it.
    for (int i = 0; i < 256 && !lock.owns_lock(); ++i) lock.try_lock();
  }
  if (lock.owns_lock()) {
    for (const std::shared_ptr<Voice>& voice : mVoices) voice->MixInto(out, frames, mayWait);
  }
  mRendered.fetch_add(frames, std::memory_order_acq_rel);
}

}  // namespace tsumugi::platform
