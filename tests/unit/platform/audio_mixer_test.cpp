// The mixer's stream voice: what its producer thread decodes reaches the mix unchanged however
// finely the mix is rendered, the thread sleeps between chunks instead of waking for every
// slice the mix drains, and a headless stop leaves the producer having decoded as much as the
// mix's position allows, however fast it ran.
#include "platform/sdl/audio_mixer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace tsumugi::platform {
namespace {

// A stereo ramp at the mix rate; each call notes how often its thread has slept so far.
class RampProducer : public PcmProducer {
 public:
  RampProducer(size_t frames, std::atomic<long>& sleeps) : mFrames(frames), mSleeps(sleeps) {}
  static float Sample(size_t frame, int channel) {
    return static_cast<float>(frame % 1000) / 2000.0f - (channel ? 0.25f : 0.0f);
  }
  PcmShape Shape() const override { return {2, kMixRate}; }
  size_t Produce(float* out, size_t frames) override {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    mSleeps.store(usage.ru_nvcsw);
    const size_t n = std::min(frames, mFrames - mNext);
    for (size_t i = 0; i < n; ++i) {
      out[2 * i] = Sample(mNext + i, 0);
      out[2 * i + 1] = Sample(mNext + i, 1);
    }
    mNext += n;
    return n;
  }

 private:
  size_t mFrames;
  size_t mNext = 0;
  std::atomic<long>& mSleeps;
};

TEST(StreamVoice, HeadlessMixInMillisecondsPlaysTheStreamExactlyAndTheProducerSleepsPerChunk) {
  constexpr size_t kFrames = kMixRate * 3;
  constexpr size_t kSlice = kMixRate / 1000;  // a headless frame tick of 1 ms
  std::atomic<long> sleeps{0};
  AudioMixer mixer;
  auto voice =
      std::make_shared<StreamVoice>(std::make_unique<RampProducer>(kFrames, sleeps), "test");
  voice->Start();
  ASSERT_TRUE(mixer.Add(voice));
  std::vector<float> out(kSlice * kMixChannels);
  size_t mismatches = 0;
  for (size_t done = 0; done < kFrames; done += kSlice) {
    const size_t n = std::min(kSlice, kFrames - done);
    mixer.Render(out.data(), n, true);
    // What else a frame tick does: the producer gets the chance to run between slices.
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    for (size_t i = 0; i < n; ++i) {
      if (out[2 * i] != RampProducer::Sample(done + i, 0) ||
          out[2 * i + 1] != RampProducer::Sample(done + i, 1)) {
        ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
  mixer.Render(out.data(), kSlice, true);
  EXPECT_TRUE(voice->Finished());
  // Woken for every slice drained, the thread would have slept some three thousand times; it
  // waits for room for a chunk (1024 frames) instead, about a hundred and thirty times here.
  EXPECT_LT(sleeps.load(), static_cast<long>(kFrames / 1024 * 2)) << "voluntary switches";
  voice->Stop();
}

// Silence, counting the frames given; each call takes delayUs first, as a slow decoder would.
class CountingProducer : public PcmProducer {
 public:
  CountingProducer(int delayUs, std::atomic<size_t>& given) : mDelayUs(delayUs), mGiven(given) {}
  PcmShape Shape() const override { return {2, kMixRate}; }
  size_t Produce(float* out, size_t frames) override {
    if (mDelayUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(mDelayUs));
    std::fill(out, out + frames * 2, 0.0f);
    mGiven += frames;
    return frames;
  }

 private:
  int mDelayUs;
  std::atomic<size_t>& mGiven;
};

TEST(StreamVoice, HeadlessStopLeavesTheProducerAsFarAheadAsTheMixPositionAllows) {
  // The MIDI synthesizer is shared by successive plays, so what one play rendered before its
  // stop shapes the next: the amount must not depend on how the threads were scheduled.
  constexpr size_t kSlice = kMixRate / 1000;
  for (size_t slices : {1, 40, 377}) {
    size_t first = 0;
    for (int delayUs : {0, 400, 0, 2000}) {
      std::atomic<size_t> given{0};
      AudioMixer mixer;
      auto voice =
          std::make_shared<StreamVoice>(std::make_unique<CountingProducer>(delayUs, given), "test");
      voice->Start();
      ASSERT_TRUE(mixer.Add(voice));
      std::vector<float> out(kSlice * kMixChannels);
      for (size_t i = 0; i < slices; ++i) mixer.Render(out.data(), kSlice, true);
      voice->Stop();
      if (first == 0) first = given.load();
      EXPECT_EQ(given.load(), first) << slices << " slices, " << delayUs << " us a chunk";
      EXPECT_GT(given.load(), slices * kSlice);
    }
  }
}

}  // namespace
}  // namespace tsumugi::platform
