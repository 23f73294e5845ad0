// Wave files decoded whole at open into the mix format: what SDL_LoadWAV reads (PCM, IMA and
// MS ADPCM, mu-law, A-law, float), else what FFmpeg reads (MPEG, GSM and other codecs inside
// RIFF). Main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/audio_mixer.h"

namespace tsumugi::platform {

/// A decoded wave file.
struct DecodedWave {
  std::shared_ptr<const MixBuffer> mix;  ///< stereo floats at the mix rate
  int sourceRate = 0;                    ///< the file's samples per second
  uint64_t sourceFrames = 0;             ///< its length in its own samples
};

/// Most bytes a wave file may have (larger ones are refused rather than decoded).
inline constexpr size_t kWaveFileLimit = size_t{256} << 20;

/// Decodes the file at a host path. False when neither SDL nor FFmpeg can.
bool DecodeWaveFile(const std::string& hostPath, DecodedWave& out);

/// Decodes wave bytes with SDL alone. False when SDL cannot.
bool DecodeWaveBytesWithSdl(const std::string& bytes, DecodedWave& out);

}  // namespace tsumugi::platform
