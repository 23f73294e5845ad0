// The reference decoder of the accuracy tests: libmpg123 in 32-bit float with subband 31
// silenced through its equaliser, every frame decoded (no gapless trimming, the encoder's
// information frame decoded as audio).
#pragma once

#include <string>
#include <vector>

namespace tsumugi::mpeg::test {

/// Decodes the file at `path` into interleaved samples at full scale 1.0; false on failure.
bool DecodeWithMpg123(const std::string& path, std::vector<float>* samples, int* channels,
                      int* rate);

}  // namespace tsumugi::mpeg::test
