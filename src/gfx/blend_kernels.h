// The row loops of the blends on 16-bit pixels: two pixels to a 32-bit word with halving and top
// masks derived from the channel masks, and the 32-level layer blend by repeated halving.
#pragma once

#include <cstdint>

#include "base/pixel_format.h"

namespace tsumugi {

/// The masks of one pixel format, each duplicated into both halves of a 32-bit word.
struct BlendMasks {
  uint32_t h1 = 0;   ///< every channel without its top bit
  uint32_t h2 = 0;   ///< every channel without its top two bits
  uint32_t t1 = 0;   ///< only the top bit of every channel
  uint32_t t2 = 0;   ///< only the top two bits of every channel
  uint16_t h1p = 0;  ///< h1 of one pixel, without bit 15
};

/// The masks of a 16-bit format.
BlendMasks MakeBlendMasks(const PixelFormat& format);

/// Darkens count pixels at level t (1: a quarter remains, 2: half, 3: three quarters), in
/// pairs from the first; an odd last pixel is darkened alone.
void DarkenRow(uint16_t* row, int count, int t, const BlendMasks& m);

/// Lightens count pixels at level t (1: a quarter of the picture over white, 2: half, 3: three
/// quarters), in pairs from the first. At level 3 the sum is taken in 32 bits, so a field's
/// carry passes into the next field (the left pixel's red into the right pixel's blue); an odd
/// last pixel is lightened alone and its carry out of red is lost.
void LightenRow(uint16_t* row, int count, int t, const BlendMasks& m);

/// Writes the mix of count pixels of two rows at step t (1: 3/4 old + 1/4 new, 2: half each,
/// 3: 1/4 old + 3/4 new) into out, which may be one of the two.
void MixRow(uint16_t* out, const uint16_t* oldRow, const uint16_t* newRow, int count, int t,
            const BlendMasks& m);

/// Draws count source pixels over the destination at level k (1 .. 32, 32 opaque), skipping
/// source pixels equal to key. The rows must not overlap.
void BlendRow(uint16_t* dst, const uint16_t* src, int count, int k, uint16_t key, uint16_t h1p);

}  // namespace tsumugi
