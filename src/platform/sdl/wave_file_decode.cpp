// Wave file decoding.
#include "platform/sdl/wave_file_decode.h"

#include <cstdio>

#include "platform/ffmpeg/ffmpeg_audio_file.h"
#include "platform/files.h"

namespace tsumugi::platform {

namespace {

bool ReadHostFile(const std::string& path, std::string& bytes) {
  std::FILE* f = OpenRegularFile(path);
  if (!f) return false;
  bytes.clear();
  char chunk[65536];
  bool ok = true;
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, f);
    if (n == 0) break;
    if (bytes.size() + n > kWaveFileLimit) {
      ok = false;
      break;
    }
    bytes.append(chunk, n);
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

}  // namespace

bool DecodeWaveBytesWithSdl(const std::string& bytes, DecodedWave& out) {
  if (bytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
  auto mix = std::make_shared<MixBuffer>();
  const bool ok = ConvertToMix(spec.format, spec.channels, spec.freq, buffer, length, *mix);
  const size_t frameBytes =
      static_cast<size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8 * (spec.channels ? spec.channels : 1));
  SDL_FreeWAV(buffer);
  if (!ok) return false;
  out.sourceRate = spec.freq;
  out.sourceFrames = frameBytes ? length / frameBytes : 0;
  out.mix = std::move(mix);
  return true;
}

bool DecodeWaveFile(const std::string& hostPath, DecodedWave& out) {
  std::string bytes;
  if (!ReadHostFile(hostPath, bytes) || bytes.empty()) return false;
  if (DecodeWaveBytesWithSdl(bytes, out)) return true;
  // A codec SDL does not know: FFmpeg, at most ten minutes of it.
  auto mix = std::make_shared<MixBuffer>();
  if (!DecodeFfmpegAudioFile(hostPath, *mix, size_t{600} * kMixRate)) return false;
  out.sourceRate = kMixRate;
  out.sourceFrames = mix->size() / kMixChannels;
  out.mix = std::move(mix);
  return true;
}

}  // namespace tsumugi::platform
