// The Layer I and Layer II frame decoders (MPEG-1 and MPEG-2 lower sampling frequencies).
#pragma once

#include <cstdint>

#include "audio/mpeg/frame_header.h"
#include "audio/mpeg/synthesis.h"

namespace tsumugi::mpeg {

/// Builds the requantisation tables of Layers I and II; called once by InitDecoder.
void BuildLayer12Tables();

/// Decodes Layer I and Layer II frames; they carry nothing over except the synthesis state.
class Layer12Decoder {
 public:
  /// Decodes the whole frame at `frame` (`frameBytes` long, header included) into
  /// interleaved 16-bit PCM.
  void DecodeFrame(const FrameHeader& header, const uint8_t* frame, int frameBytes,
                   Synthesis& synthesis, int16_t* out);

 private:
  void DecodeLayer1(const FrameHeader& header, const uint8_t* data, int bytes);
  void DecodeLayer2(const FrameHeader& header, const uint8_t* data, int bytes);

  alignas(32) float mSlots[2][36][32] = {};
};

}  // namespace tsumugi::mpeg
