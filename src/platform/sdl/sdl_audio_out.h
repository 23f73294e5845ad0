// The SDL audio device: 44 100 Hz, float, stereo, periods of 1024 frames; its callback renders
// the mix and does nothing else. With TSUMUGI_AUDIO_STATS set (not "0") in the environment the
// callback also times itself, and the mean and longest period go to stderr when the device
// closes (bench/audio_cpu.sh reads the line).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_out.h"

namespace tsumugi::platform {

/// The device output.
class SdlAudioOut : public AudioOutput {
 public:
  /// Opens the default device for the mix; nullptr, with SDL's reason in error, when there is
  /// none.
  static std::unique_ptr<SdlAudioOut> Open(MixSource& mix, std::string& error);
  ~SdlAudioOut() override;
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  /// The device renders by itself.
  void Advance(uint32_t) override {}
  bool Lost() override;

 private:
  explicit SdlAudioOut(MixSource& mix) : mMix(mix) {}
  static void Callback(void* self, Uint8* stream, int length);

  MixSource& mMix;
  SDL_AudioDeviceID mDevice = 0;
  // TSUMUGI_AUDIO_STATS: written by the callback only, read after the device has closed.
  bool mTimed = false;
  uint64_t mPeriods = 0;
  uint64_t mFrames = 0;
  uint64_t mTotalCounts = 0;
  uint64_t mMaxCounts = 0;
};

}  // namespace tsumugi::platform
