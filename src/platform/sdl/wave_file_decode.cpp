// Wave file decoding.
#include "platform/sdl/wave_file_decode.h"

#include <cstdint>
#include <cstdio>

#include "platform/ffmpeg/ffmpeg_audio_file.h"
#include "platform/files.h"

namespace tsumugi::platform {

namespace {

bool ReadHostFile(const std::string& path, std::string& bytes) {
  return ReadHostFileBytes(path, bytes, kWaveFileLimit);
}

uint32_t GetLittle32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

void PutLittle32(std::string& bytes, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// The first size field of a RIFF file (the RIFF size or a chunk's) that claims more bytes than
// follow it, and how many do; false when every size fits.
bool FindOverrunningSize(const std::string& bytes, size_t& field, uint32_t& room) {
  if (bytes.size() < 12) return false;
  // SDL also reads a file that starts at "WAVE", without the RIFF header: its chunks start
  // right after it.
  const bool riff = bytes.compare(0, 4, "RIFF") == 0;
  if (!riff && bytes.compare(0, 4, "WAVE") != 0) return false;
  const auto roomAfter = [&](uint64_t at) {
    const uint64_t left = bytes.size() - (at + 4);
    return static_cast<uint32_t>(left < UINT32_MAX ? left : UINT32_MAX);
  };
  for (uint64_t at = riff ? 4 : 8; at + 4 <= bytes.size();) {
    const uint32_t size = GetLittle32(bytes, at);
    if (size > roomAfter(at)) {
      field = at;
      room = roomAfter(at);
      return true;
    }
    // After the RIFF size and "WAVE" come the chunks: an identifier, a size, the data (padded
    // to an even length).
    at = riff && at == 4 ? 16 : at + 4 + uint64_t{size} + (size & 1) + 4;
  }
  return false;
}

}  // namespace

bool ChunksOverrunFile(const std::string& bytes) {
  size_t field = 0;
  uint32_t room = 0;
  return FindOverrunningSize(bytes, field, room);
}

void CutChunksToFile(std::string& bytes) {
  size_t field = 0;
  uint32_t room = 0;
  while (FindOverrunningSize(bytes, field, room)) PutLittle32(bytes, field, room);
}

bool DecodeWaveBytesWithSdl(const std::string& bytes, DecodedWave& out) {
  if (bytes.empty()) return false;
  // SDL reserves the size a chunk declares before it reads the chunk, so a header of a few
  // bytes that claims gigabytes would have it ask for gigabytes. No chunk can hold more than
  // the file has: its size is cut to what is there, which SDL reads as a truncated file.
  std::string cut;
  if (ChunksOverrunFile(bytes)) {
    cut = bytes;
    CutChunksToFile(cut);
  }
  const std::string& source = cut.empty() ? bytes : cut;
  SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
  if (!rw) return false;
  SDL_AudioSpec loaded{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &loaded, &buffer, &length)) return false;
  auto mix = std::make_shared<MixBuffer>();
  const bool ok = ConvertToMix(loaded.format, loaded.channels, loaded.freq, buffer, length, *mix);
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(loaded.format) / 8 *
                                                (loaded.channels ? loaded.channels : 1));
  SDL_FreeWAV(buffer);
  if (!ok) return false;
  out.sourceRate = loaded.freq;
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
