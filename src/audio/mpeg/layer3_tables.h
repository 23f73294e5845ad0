// Constant and computed tables of Layer III: scale-factor bands, scale-factor lengths,
// requantisation powers, stereo ratios, alias-reduction butterflies and IMDCT windows.
#pragma once

#include <cstdint>

namespace tsumugi::mpeg {

/// Band edges (in spectral lines) of one sampling frequency.
struct ScaleFactorBands {
  int16_t longEdges[23];   ///< 22 long bands
  int16_t shortEdges[14];  ///< 13 short bands (lines per window)
};

/// Bands by [version - 1][sampling index].
extern const ScaleFactorBands kScaleFactorBands[2][3];

/// Long-band pre-emphasis added when preflag is set.
extern const uint8_t kPretab[22];

/// MPEG-1 scale-factor lengths (slen1, slen2) by scalefac_compress.
extern const uint8_t kSlen[2][16];

/// MPEG-2 scale factors per partition by [table][block kind: long, short, mixed][partition].
extern const uint8_t kLsfPartitions[6][3][4];

/// Largest value kept in the |x|^(4/3) table.
inline constexpr int kMaxQuantised = 8206;

/// Offset of gain exponent 0 in the gain table.
inline constexpr int kGainOffset = 400;

/// The computed tables, built once by BuildLayer3Tables.
struct Layer3Tables {
  float pow43[kMaxQuantised + 1];  ///< |x|^(4/3)
  float gain[kGainOffset + 64];    ///< 2^(q / 4) at q + kGainOffset
  float isRatioMpeg1[2][8];        ///< [left, right][is_pos] for MPEG-1 intensity stereo
  float isRatioLsf[2][2][32];      ///< [intensity scale][left, right][is_pos] for MPEG-2
  float aliasCs[8];                ///< alias-reduction butterfly factors
  float aliasCa[8];
  float dct18Pre[9][2];     ///< exp(-i pi (n + 1/4) / 18): first twiddles of the 18-point DCT-IV
  float dct18Post[9][2];    ///< exp(-i pi k / 18): its last twiddles
  float fft9Twiddle[3][2];  ///< exp(-2 pi i m / 9) for m = 1, 2, 4, inside its 9-point FFT
  float dct6Pre[3][2];      ///< exp(-i pi (n + 1/4) / 6): first twiddles of the 6-point DCT-IV
  float dct6Post[3][2];     ///< exp(-i pi k / 6): its last twiddles
  float longWindow[4][36];  ///< by block type, already in output order (see layer3_hybrid.cpp)
  int8_t longSource[36];    ///< DCT-IV output feeding each of the 36 long-window samples
  float shortWindow[12];    ///< short window in output order
  int8_t shortSource[12];   ///< DCT-IV output feeding each of the 12 short-window samples
};

/// The tables; valid after BuildLayer3Tables.
extern Layer3Tables sLayer3;

/// Builds the computed tables (once; later calls do nothing).
void BuildLayer3Tables();

}  // namespace tsumugi::mpeg
