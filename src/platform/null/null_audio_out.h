// The null audio output: no device; the mix is rendered on the main thread up to the clock
// whenever it moves, so sounds end, loops turn and wave-out blocks finish in the clock's time
// (virtual headless, real where a window run has no device). Optionally the rendered mix goes
// to a capture file (44 100 Hz, 16-bit stereo WAV, from the start, at unity gain).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_out.h"

namespace tsumugi::platform {

/// The output without a device.
class NullAudioOut : public AudioOutput {
 public:
  /// mix: what to render. startMs: the clock's time at which the mix starts. waitForProducers:
  /// the clock is virtual, so the mix may wait for late decoders.
  NullAudioOut(MixSource& mix, uint32_t startMs, bool waitForProducers);
  ~NullAudioOut() override;
  NullAudioOut(const NullAudioOut&) = delete;
  NullAudioOut& operator=(const NullAudioOut&) = delete;

  /// Starts writing the mix to a WAV file (replaced). False with the reason in error.
  bool Capture(const std::string& path, std::string& error);
  /// Renders the mix up to nowMs.
  void Advance(uint32_t nowMs) override;
  /// Frames rendered so far.
  uint64_t RenderedFrames() const { return mRendered; }

 private:
  void WriteCaptureSizes();

  MixSource& mMix;
  bool mWait;
  uint32_t mLastMs;
  uint64_t mElapsedMs = 0;
  uint64_t mRendered = 0;
  std::vector<float> mBuffer;
  std::vector<int16_t> mPcm;
  std::FILE* mCapture = nullptr;
  uint64_t mCaptureBytes = 0;
  uint64_t mSizedBytes = 0;
};

}  // namespace tsumugi::platform
