// The polyphase synthesis filter bank: 32 subband samples in, 32 PCM samples out per slot.
#pragma once

#include <cstdint>

namespace tsumugi::mpeg {

/// Subband samples of one channel for up to 18 time slots, 32 subbands each.
using SubbandSlots = float[18][32];

/// Builds the synthesis window; called once by InitDecoder.
void BuildSynthesisTables();

/// 32-point DCT of the kind the synthesis matrixing needs:
/// out[n] = sum over k of in[k] * cos(n * (2k + 1) * pi / 64).
void Dct32(const float* in, float* out);

/// The filter bank of two channels with its carried-over state: a ring of the last 16
/// transformed slots per channel.
class Synthesis {
 public:
  /// Clears both rings.
  void Reset();

  /// Filters `slots` time slots of channel `channel` (0 or 1) into 16-bit PCM, rounded and
  /// clamped; sample j of slot t goes to out[(t * 32 + j) * stride]. Subband 31 is ignored:
  /// at full rate it is always silent.
  void Run(int channel, const float (*subbands)[32], int slots, int16_t* out, int stride);

 private:
  alignas(32) float mRing[2][16][64] = {};
  int mPosition[2] = {};
};

}  // namespace tsumugi::mpeg
