// The test streams: written once per test run into the build folder by Debian's encoders
// (lame, ffmpeg, twolame) from sox signals, plus Layer I streams that no Debian tool writes,
// made here from random but well-formed frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tsumugi::mpeg::test {

/// One generated stream.
struct TestStream {
  const char* name;  ///< file name in the stream folder
  const char*
      command;  ///< shell command that writes it (run in the stream folder); empty for Layer I
};

/// The streams of the accuracy tests.
const std::vector<TestStream>& TestStreams();

/// Writes the sources and every stream once; returns the folder, or "" when a tool failed.
const std::string& StreamFolder();

/// Reads a whole file.
std::vector<uint8_t> ReadFile(const std::string& path);

/// Writes `frames` random, well-formed Layer I frames (44.1 kHz, 384 kbit/s) with the given
/// mode and mode extension; scale factors keep the signal well below full scale.
std::vector<uint8_t> MakeLayer1Stream(int mode, int modeExtension, int frames, uint32_t seed);

}  // namespace tsumugi::mpeg::test
