// The SDL audio device.
#include "platform/sdl/sdl_audio_out.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tsumugi::platform {

std::unique_ptr<SdlAudioOut> SdlAudioOut::Open(MixSource& mix, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<SdlAudioOut> out(new SdlAudioOut(mix));
  const char* timed = SDL_getenv("TSUMUGI_AUDIO_STATS");
  // Set before the device opens, because the callback reads it on its own thread without a lock.
  // An unset variable, an empty one and "0" leave the timing off.
  out->mTimed = timed && *timed && std::strcmp(timed, "0") != 0;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = kMixChannels;
  want.samples = kMixPeriodFrames;
  want.callback = &SdlAudioOut::Callback;
  // A raw pointer to the heap object, which stays valid when the unique_ptr is handed to the
  // caller.
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes, so the mix stays as it is.
  out->mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (out->mDevice == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens a device paused; the callback is first called after this.
  SDL_PauseAudioDevice(out->mDevice, 0);
  return out;
}

SdlAudioOut::~SdlAudioOut() {
  if (mDevice) SDL_CloseAudioDevice(mDevice);
  // The callback's thread has ended with the close.
  if (mTimed && mPeriods > 0) {
    const double usPerCount = 1e6 / static_cast<double>(SDL_GetPerformanceFrequency());
    // The mean period length in microseconds: with 1024 frames in each period, 1024 / 44100 * 1e6
    // gives about 23220.
    const double periodUs = static_cast<double>(mFrames) / static_cast<double>(mPeriods) * 1e6 /
                            static_cast<double>(kMixRate);
    std::fprintf(stderr,
                 "tsumugi: audio callback: %.1f us mean, %.1f us max over %llu periods of %.0f "
                 "us\n",
                 static_cast<double>(mTotalCounts) / static_cast<double>(mPeriods) * usPerCount,
                 static_cast<double>(mMaxCounts) * usPerCount,
                 static_cast<unsigned long long>(mPeriods), periodUs);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOut::Lost() {
  // SDL reports a device that has gone away as stopped, which is distinct from paused. An output
  // without a device does not count as lost.
  return mDevice && SDL_GetAudioDeviceStatus(mDevice) == SDL_AUDIO_STOPPED;
}

void SdlAudioOut::Callback(void* self, Uint8* stream, int length) {
  auto* out = static_cast<SdlAudioOut*>(self);
  // SDL gives the length in bytes: 8192 bytes / (2 channels * 4 bytes) is 1024 frames.
  const size_t frames = static_cast<size_t>(length) / (kMixChannels * sizeof(float));
  if (!out->mTimed) {
    out->mMix.Render(reinterpret_cast<float*>(stream), frames, false);
    return;
  }
  const uint64_t start = SDL_GetPerformanceCounter();
  out->mMix.Render(reinterpret_cast<float*>(stream), frames, false);
  const uint64_t took = SDL_GetPerformanceCounter() - start;
  out->mTotalCounts += took;
  out->mMaxCounts = std::max(out->mMaxCounts, took);
  out->mFrames += frames;
  ++out->mPeriods;
}

}  // namespace tsumugi::platform
