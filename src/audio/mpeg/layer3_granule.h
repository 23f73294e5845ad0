// The steps that turn one granule of one channel from main data into subband samples:
// Huffman decoding, requantisation, stereo processing, alias reduction and the IMDCT.
#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/mpeg/bit_reader.h"
#include "audio/mpeg/frame_header.h"
#include "audio/mpeg/layer3_side_info.h"

namespace tsumugi::mpeg {

/// Builds the short-block line order of each sampling frequency; called once by InitDecoder.
void BuildHybridTables();

/// One scale-factor band of a granule as it lies in the spectrum.
struct Band {
  int16_t start;  ///< first spectral value
  int16_t width;  ///< values in the band
  int8_t sfb;     ///< scale-factor band number
  int8_t window;  ///< short window 0..2, or -1 for a long band
};

/// All bands of a granule in spectrum order.
struct BandLayout {
  Band bands[40];
  int count = 0;
};

/// Lays out the bands of a granule with the given block type.
void BuildBandLayout(const FrameHeader& header, const GranuleInfo& info, BandLayout* layout);

/// Huffman-decodes the big-value and count1 regions up to bit `endBit` into |x|^(4/3) with
/// signs; the rest of the 576 values is zero. Returns the count of values decoded.
int DecodeSpectrum(BitReader& reader, size_t endBit, const GranuleInfo& info, float* xr);

/// Scales the first `count` values by the global gain, the scale factors and the sub-block gains.
void Requantise(const GranuleInfo& info, const ScaleFactors& sf, const BandLayout& layout,
                int count, float* xr);

/// Joint-stereo processing (mid/side and intensity) of a granule; returns the count of values
/// that may be non-zero in either channel afterwards.
int ApplyJointStereo(const FrameHeader& header, const GranuleInfo& rightInfo,
                     const ScaleFactors& rightSf, const BandLayout& rightLayout, float* left,
                     float* right, int leftCount, int rightCount);

/// Alias reduction between the long subbands; returns the new count of possibly non-zero values.
int AliasReduce(const GranuleInfo& info, float* xr, int count);

/// IMDCT, windowing, overlap with the previous granule and frequency inversion: 18 time slots
/// of 32 subband samples. `overlap` ([18][32]) carries the second half to the next granule.
void Hybrid(const FrameHeader& header, const GranuleInfo& info, const float* xr, int count,
            float (*overlap)[32], float (*out)[32]);

}  // namespace tsumugi::mpeg
