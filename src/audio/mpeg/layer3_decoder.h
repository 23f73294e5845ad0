// The Layer III frame decoder for MPEG-1 and MPEG-2 with its bit reservoir and overlap state.
#pragma once

#include <cstdint>

#include "audio/mpeg/frame_header.h"
#include "audio/mpeg/layer3_side_info.h"
#include "audio/mpeg/synthesis.h"

namespace tsumugi::mpeg {

/// Decodes Layer III frames; keeps the main data of earlier frames and the IMDCT overlap.
class Layer3Decoder {
 public:
  /// Empties the bit reservoir and clears the overlap.
  void Reset();

  /// Empties the bit reservoir only (after a seek).
  void ResetReservoir() { mReservoirSize = 0; }

  /// Decodes the whole frame at `frame` (`frameBytes` long, header included) into interleaved
  /// 16-bit PCM; a frame whose main data is not all at hand gives silence.
  void DecodeFrame(const FrameHeader& header, const uint8_t* frame, int frameBytes,
                   Synthesis& synthesis, int16_t* out);

 private:
  /// Main data of earlier frames that a frame may reach back to (9-bit pointer).
  static constexpr int kMaxBackReference = 511;
  /// Room for the history plus the main data of the largest frame.
  static constexpr int kReservoirCapacity = 4096;

  void Silence(const FrameHeader& header, Synthesis& synthesis, int16_t* out);

  uint8_t mReservoir[kReservoirCapacity] = {};
  int mReservoirSize = 0;
  alignas(32) float mOverlap[2][18][32] = {};
  alignas(32) float mSpectrum[2][576] = {};
  alignas(32) float mSlots[18][32] = {};
  ScaleFactors mScaleFactors[2];
  SideInfo mSideInfo;
};

}  // namespace tsumugi::mpeg
