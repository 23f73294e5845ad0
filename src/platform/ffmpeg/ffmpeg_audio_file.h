// Audio files through FFmpeg (libavformat, libavcodec, libswresample): CD track files of any
// format FFmpeg reads, and wave files that SDL cannot read (MPEG, GSM and other codecs inside
// RIFF). Opened on the main thread; decoded by the voice's producer thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio_out.h"

namespace tsumugi::platform {

/// A producer of the first audio stream of a file, in the mix format (44 100 Hz stereo float);
/// nullptr when FFmpeg cannot open the file or finds no decodable audio stream in it.
std::unique_ptr<PcmProducer> OpenFfmpegAudio(const std::string& hostPath);

/// Decodes a whole file into the mix format. False when FFmpeg cannot, or the file holds more
/// than maxFrames frames.
bool DecodeFfmpegAudioFile(const std::string& hostPath, std::vector<float>& mix, size_t maxFrames);

}  // namespace tsumugi::platform
