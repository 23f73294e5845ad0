// The SDL audio device.
#include "platform/sdl/sdl_audio_out.h"

namespace tsumugi::platform {

std::unique_ptr<SdlAudioOut> SdlAudioOut::Open(MixSource& mix, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioOut> out(new SdlAudioOut(mix));
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = kMixChannels;
  want.samples = kMixPeriodFrames;
  want.callback = &SdlAudioOut::Callback;
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes, so the mix stays as it is.
  out->mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (out->mDevice == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(out->mDevice, 0);
  return out;
}

SdlAudioOut::~SdlAudioOut() {
  if (mDevice) SDL_CloseAudioDevice(mDevice);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOut::Lost() {
  return mDevice && SDL_GetAudioDeviceStatus(mDevice) == SDL_AUDIO_STOPPED;
}

void SdlAudioOut::Callback(void* self, Uint8* stream, int length) {
  auto* out = static_cast<SdlAudioOut*>(self);
  out->mMix.Render(reinterpret_cast<float*>(stream),
                   static_cast<size_t>(length) / (kMixChannels * sizeof(float)), false);
}

}  // namespace tsumugi::platform
