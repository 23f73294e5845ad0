// Layer III spectrum: band layout, Huffman decoding of the big values and the count1
// quadruples, and requantisation.
#include <algorithm>

#include "audio/mpeg/huffman_decode.h"
#include "audio/mpeg/huffman_tables.h"
#include "audio/mpeg/layer3_granule.h"
#include "audio/mpeg/layer3_tables.h"

namespace tsumugi::mpeg {

// Turns the Huffman bits of one granule into scaled spectral lines. BuildBandLayout lists the
// bands in the order their lines are stored, DecodeSpectrum writes signed |x|^(4/3) values and
// returns how many lines it decoded, and Requantise multiplies each band by its gain up to that
// count. The layout must come from the same GranuleInfo as the scale factors, since the block type
// decides whether a band is looked up as long or as short. A window of -1 marks a long band.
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
  const float* pow43 = gLayer3.pow43;
  const int bigEnd = std::min(g.bigValues * 2, 576);
  int regionEnds[3];
  // Regions are cut to the big values. With 50 pairs and starts 36 and 110 the ends are 36, 100
  // and 100, so region 2 is empty. All ends are even, so a pair never crosses one.
  regionEnds[0] = std::min(g.region1Start, bigEnd);
  regionEnds[1] = std::max(regionEnds[0], std::min(g.region2Start, bigEnd));
  regionEnds[2] = bigEnd;
  int i = 0;
  for (int region = 0; region < 3; ++region) {
    const int table = g.tableSelect[region];
    const HuffmanLookup& lookup = PairLookup(table);
    const int linBits = kPairTables[table].linBits;
    const int end = regionEnds[region];
    // A table without codes means zeros and takes no bits from the stream.
    if (!lookup.pool) {
      for (; i < end; ++i) xr[i] = 0.0f;
      continue;
    }
    for (; i < end; i += 2) {
      // One refill holds a whole pair: at most 19 code bits, 2 x 13 extension bits and two signs.
      r.Refill();
      int v = DecodeHuffman(r, lookup);
      int x = v >> 4;
      int y = v & 15;
      float fx = 0.0f, fy = 0.0f;
      if (x) {
        // 15 is an escape only in tables with extension bits. With 13 of them the value reaches 15
        // + 8191 = 8206, the last entry of pow43. The extension comes before the sign, and x is
        // finished before y.
        if (x == 15 && linBits) {
          x += static_cast<int>(r.Peek(linBits));
          r.Skip(linBits);
        }
        fx = r.Peek(1) ? -pow43[x] : pow43[x];
        r.Skip(1);
      }
      if (y) {
        if (y == 15 && linBits) {
          y += static_cast<int>(r.Peek(linBits));
          r.Skip(linBits);
        }
        fy = r.Peek(1) ? -pow43[y] : pow43[y];
        r.Skip(1);
      }
      xr[i] = fx;
      xr[i + 1] = fy;
    }
  }

  const HuffmanLookup& quad = QuadLookup(g.count1Table);
  // The limit of 572 leaves room for four more lines.
  while (i <= 572 && r.Position() < endBit) {
    r.Refill();
    int v = DecodeHuffman(r, quad);
    float values[4];
    for (int b = 0; b < 4; ++b) {
      // The top bit belongs to the first line: 1010 in binary makes lines i and i + 2 nonzero,
      // each followed by a sign bit.
      if (v & (8 >> b)) {
        values[b] = r.Peek(1) ? -1.0f : 1.0f;
        r.Skip(1);
      } else {
        values[b] = 0.0f;
      }
    }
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
  // Gains count in quarter powers of two. A globalGain of 180 with scale factor 3 and shift 1
  // gives -30 - 6 = -36, a factor of 2^-9.
  const int base = g.globalGain - 210;
  for (int b = 0; b < layout.count; ++b) {
    const Band& band = layout.bands[b];
    // Bands are in rising order, so all later ones lie in the zeroed tail too.
    if (band.start >= count) break;
    int q;
    if (band.window < 0) {
      int s = sf.longBands[band.sfb] + (g.preflag ? kPretab[band.sfb] : 0);
      q = base - (s << shift);
    } else {
      q = base - 8 * g.subblockGain[band.window] - (sf.shortBands[band.sfb][band.window] << shift);
    }
    // Only the low end is checked: globalGain has 8 bits, so q is at most 45, and the table goes
    // up to 63.
    if (q < -kGainOffset) q = -kGainOffset;
    const float gain = gLayer3.gain[q + kGainOffset];
    const int end = std::min(band.start + band.width, count);
    for (int i = band.start; i < end; ++i) xr[i] *= gain;
  }
}

}  // namespace tsumugi::mpeg
