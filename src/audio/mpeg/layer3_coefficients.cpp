// Layer III frequency lines: band layout, Huffman decoding of the big values and the count1
// quadruples, and requantisation.
#include <algorithm>
#include <bit>

#include "audio/mpeg/huffman_decode.h"
#include "audio/mpeg/huffman_tables.h"
#include "audio/mpeg/layer3_granule.h"
#include "audio/mpeg/layer3_tables.h"

namespace tsumugi::mpeg {

namespace {

// Sets the sign bit of a non-negative value when `negative` is 1.
inline float WithSign(float magnitude, uint32_t negative) {
  return std::bit_cast<float>(std::bit_cast<uint32_t>(magnitude) | negative << 31);
}

// One value of a pair with its extension bits and sign, for the tables that have extensions.
inline float ReadValue(BitReader& r, int value, int linBits, const float* pow43) {
  if (value == 0) return 0.0f;
  if (value == 15) {
    value += static_cast<int>(r.Peek(linBits));
    r.Skip(linBits);
  }
  const uint32_t negative = r.Peek(1);
  r.Skip(1);
  return WithSign(pow43[value], negative);
}

}  // namespace

void BuildBandLayout(const FrameHeader& h, const GranuleInfo& g, BandLayout* layout) {
  const ScaleFactorBands& sfb = kScaleFactorBands[h.version - 1][h.samplingIndex];
  int n = 0;
  if (g.blockType != 2) {
    for (int b = 0; b < 22; ++b) {
      layout->bands[n++] = {sfb.longEdges[b],
                            static_cast<int16_t>(sfb.longEdges[b + 1] - sfb.longEdges[b]),
                            static_cast<int8_t>(b), -1};
    }
  } else {
    int firstShort = 0;
    if (g.mixedBlock) {
      // The long part covers the lowest two subbands (36 lines); the short part goes on from
      // the short band that starts there.
      for (int b = 0; sfb.longEdges[b + 1] <= 36; ++b) {
        layout->bands[n++] = {sfb.longEdges[b],
                              static_cast<int16_t>(sfb.longEdges[b + 1] - sfb.longEdges[b]),
                              static_cast<int8_t>(b), -1};
      }
      firstShort = 3;
    }
    for (int b = firstShort; b < 13; ++b) {
      int width = sfb.shortEdges[b + 1] - sfb.shortEdges[b];
      int start = sfb.shortEdges[b] * 3;
      for (int w = 0; w < 3; ++w) {
        layout->bands[n++] = {static_cast<int16_t>(start + w * width), static_cast<int16_t>(width),
                              static_cast<int8_t>(b), static_cast<int8_t>(w)};
      }
    }
  }
  layout->count = n;
}

int DecodeSpectrum(BitReader& r, size_t endBit, const GranuleInfo& g, float* xr) {
  const float* pow43 = sLayer3.pow43;
  const int bigEnd = std::min(g.bigValues * 2, 576);
  int regionEnds[3];
  regionEnds[0] = std::min(g.region1Start, bigEnd);
  regionEnds[1] = std::max(regionEnds[0], std::min(g.region2Start, bigEnd));
  regionEnds[2] = bigEnd;
  int i = 0;
  for (int region = 0; region < 3; ++region) {
    const int table = g.tableSelect[region];
    const HuffmanLookup& lookup = PairLookup(table);
    const int linBits = kPairTables[table].linBits;
    const int end = regionEnds[region];
    if (!lookup.pool) {
      for (; i < end; ++i) xr[i] = 0.0f;
      continue;
    }
    for (; i < end; i += 2) {
      // One refill holds a whole pair: at most 19 code bits, 2 x 13 extension bits and two signs.
      r.Refill();
      const int v = DecodeHuffman(r, lookup);
      int x = v >> 4;
      int y = v & 15;
      if (linBits && (x == 15 || y == 15)) {
        xr[i] = ReadValue(r, x, linBits, pow43);
        xr[i + 1] = ReadValue(r, y, linBits, pow43);
        continue;
      }
      // Sign bits are as good as random: take both without branching on them. The sign of
      // y is the first bit when x is zero and has none.
      const uint32_t signs = r.Peek(2);
      const uint32_t hasX = x != 0;
      const uint32_t hasY = y != 0;
      xr[i] = WithSign(pow43[x], (signs >> 1) & hasX);
      xr[i + 1] = WithSign(pow43[y], (signs >> (1 - hasX)) & hasY);
      r.Skip(static_cast<int>(hasX + hasY));
    }
  }

  const HuffmanLookup& quad = QuadLookup(g.count1Table);
  while (i <= 572 && r.Position() < endBit) {
    r.Refill();
    const int v = DecodeHuffman(r, quad);
    // Each non-zero value takes the next sign bit.
    const uint32_t signs = r.Peek(4);
    int used = 0;
    float values[4];
    for (int b = 0; b < 4; ++b) {
      const int present = (v >> (3 - b)) & 1;
      const int negative = static_cast<int>((signs >> (3 - used)) & 1);
      values[b] = static_cast<float>(present * (1 - 2 * negative));
      used += present;
    }
    r.Skip(used);
    // A quadruple that runs past the granule's bits is not part of it.
    if (r.Position() > endBit) break;
    for (int b = 0; b < 4; ++b) xr[i + b] = values[b];
    i += 4;
  }
  for (int j = i; j < 576; ++j) xr[j] = 0.0f;
  return i;
}

void Requantise(const GranuleInfo& g, const ScaleFactors& sf, const BandLayout& layout, int count,
                float* xr) {
  const int shift = 1 + g.scalefacScale;
  const int base = g.globalGain - 210;
  for (int b = 0; b < layout.count; ++b) {
    const Band& band = layout.bands[b];
    if (band.start >= count) break;
    int q;
    if (band.window < 0) {
      int s = sf.longBands[band.sfb] + (g.preflag ? kPretab[band.sfb] : 0);
      q = base - (s << shift);
    } else {
      q = base - 8 * g.subblockGain[band.window] - (sf.shortBands[band.sfb][band.window] << shift);
    }
    if (q < -kGainOffset) q = -kGainOffset;
    const float gain = sLayer3.gain[q + kGainOffset];
    const int end = std::min(band.start + band.width, count);
    for (int i = band.start; i < end; ++i) xr[i] *= gain;
  }
}

}  // namespace tsumugi::mpeg
