// Layer III hybrid filter bank: alias reduction, then the IMDCT of each subband as a fast 18-
// or 6-point DCT-IV computed for eight subbands at once (subbands are the inner, vectorised
// dimension), windowing, overlap-add and frequency inversion.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "audio/mpeg/dct_iv.h"
#include "audio/mpeg/layer3_granule.h"
#include "audio/mpeg/layer3_tables.h"
#include "audio/mpeg/vector_dispatch.h"

namespace tsumugi::mpeg {

namespace {

// Spectral index of line k (0..5) of subband sb in short window w, by sampling frequency:
// short bands store their windows one after another.
struct ShortOrder {
  int16_t index[3][192];
};
ShortOrder sShortOrder[2][3];

void BuildShortOrder() {
  for (int v = 0; v < 2; ++v) {
    for (int s = 0; s < 3; ++s) {
      const ScaleFactorBands& bands = kScaleFactorBands[v][s];
      for (int b = 0; b < 13; ++b) {
        int lo = bands.shortEdges[b];
        int width = bands.shortEdges[b + 1] - lo;
        for (int w = 0; w < 3; ++w) {
          for (int f = lo; f < lo + width; ++f) {
            sShortOrder[v][s].index[w][f] = static_cast<int16_t>(lo * 3 + w * width + (f - lo));
          }
        }
      }
    }
  }
}

}  // namespace

void BuildHybridTables() {
  static std::once_flag once;
  std::call_once(once, BuildShortOrder);
}

int AliasReduce(const GranuleInfo& g, float* xr, int count) {
  if (g.blockType == 2 && !g.mixedBlock) return count;
  const int limit = g.blockType == 2 ? 2 : 32;
  int reached = count;
  for (int sb = 1; sb < limit; ++sb) {
    if (sb * 18 - 8 >= count) break;
    float* up = xr + sb * 18 - 1;
    float* down = xr + sb * 18;
    for (int i = 0; i < 8; ++i) {
      float bu = up[-i];
      float bd = down[i];
      up[-i] = bu * sLayer3.aliasCs[i] - bd * sLayer3.aliasCa[i];
      down[i] = bd * sLayer3.aliasCs[i] + bu * sLayer3.aliasCa[i];
    }
    reached = std::max(reached, sb * 18 + 8);
  }
  return std::min(reached, 576);
}

namespace {

// Eight subbands side by side.
typedef float Lanes __attribute__((vector_size(32)));
// Four subbands side by side, for the baseline build's 16-byte registers.
typedef float QuadLanes __attribute__((vector_size(16)));

// The filter bank body; each variant below inlines it into its own instruction set.
template <typename V>
TSUMUGI_MPEG_KERNEL_BODY void HybridBody(const FrameHeader& h, const GranuleInfo& g,
                                         const float* xr, int count, float (*overlap)[32],
                                         float (*out)[32]) {
  const Layer3Tables& t = sLayer3;
  // Subbands holding data, rounded up so that the vector loops run whole.
  const bool shortBlocks = g.blockType == 2;
  int active = std::min(32, (count + 17) / 18);
  if (shortBlocks && count > 36) {
    // Short bands keep their three windows one after another, so a value's position says
    // less about its frequency: take the top edge of the band that holds the last value.
    const int16_t* edges = kScaleFactorBands[h.version - 1][h.samplingIndex].shortEdges;
    int band = 0;
    while (band < 12 && edges[band + 1] * 3 < count) ++band;
    active = std::max(active, (edges[band + 1] + 5) / 6);
  }
  active = std::min(32, (active + 7) & ~7);
  const int longEnd = shortBlocks ? (g.mixedBlock ? 2 : 0) : 32;
  const int longActive = std::min(longEnd, active);

  // Zero what the transforms below leave unwritten: all of it for short blocks, which add
  // their windows up, else the silent subbands.
  alignas(32) float raw[36][32];
  if (shortBlocks) {
    std::memset(raw, 0, sizeof(raw));
  } else if (longActive < 32) {
    for (auto& row : raw) std::memset(row + longActive, 0, sizeof(float) * (32 - longActive));
  }

  if (longActive > 0) {
    // Whole vectors of eight subbands; the lanes past longActive transform zeros.
    const int longVectors = (longActive + 7) & ~7;
    alignas(32) float in[18][32];
    alignas(32) float z[18][32];
    for (int sb = 0; sb < longActive; ++sb) {
      for (int k = 0; k < 18; ++k) in[k][sb] = xr[sb * 18 + k];
    }
    for (int sb = longActive; sb < longVectors; ++sb) {
      for (int k = 0; k < 18; ++k) in[k][sb] = 0.0f;
    }
    for (int sb = 0; sb < longVectors; sb += static_cast<int>(sizeof(V) / sizeof(float))) {
      V x[18], y[18];
      for (int k = 0; k < 18; ++k) std::memcpy(&x[k], &in[k][sb], sizeof(V));
      DctIv18(x, y);
      for (int n = 0; n < 18; ++n) std::memcpy(&z[n][sb], &y[n], sizeof(V));
    }
    const float* window = t.longWindow[shortBlocks ? 0 : g.blockType];
    for (int i = 0; i < 36; ++i) {
      const float w = window[i];
      const float* src = z[t.longSource[i]];
      for (int sb = 0; sb < longActive; ++sb) raw[i][sb] = w * src[sb];
    }
  }

  if (shortBlocks && active > longEnd) {
    const ShortOrder& order = sShortOrder[h.version - 1][h.samplingIndex];
    // The vectors start at subband 0; the long subbands of a mixed block transform zeros.
    alignas(32) float in[6][32];
    alignas(32) float z[6][32];
    for (int sb = 0; sb < longEnd; ++sb) {
      for (int k = 0; k < 6; ++k) in[k][sb] = 0.0f;
    }
    for (int w = 0; w < 3; ++w) {
      for (int sb = longEnd; sb < active; ++sb) {
        for (int k = 0; k < 6; ++k) in[k][sb] = xr[order.index[w][sb * 6 + k]];
      }
      for (int sb = 0; sb < active; sb += static_cast<int>(sizeof(V) / sizeof(float))) {
        V x[6], y[6];
        for (int k = 0; k < 6; ++k) std::memcpy(&x[k], &in[k][sb], sizeof(V));
        DctIv6(x, y);
        for (int n = 0; n < 6; ++n) std::memcpy(&z[n][sb], &y[n], sizeof(V));
      }
      // Window w covers samples 6 + 6w .. 17 + 6w of the 36.
      for (int i = 0; i < 12; ++i) {
        const float sw = t.shortWindow[i];
        const float* src = z[t.shortSource[i]];
        float* dst = raw[6 + 6 * w + i];
        for (int sb = longEnd; sb < active; ++sb) dst[sb] += sw * src[sb];
      }
    }
  }

  for (int i = 0; i < 18; ++i) {
    for (int sb = 0; sb < 32; ++sb) {
      out[i][sb] = raw[i][sb] + overlap[i][sb];
      overlap[i][sb] = raw[18 + i][sb];
    }
  }
  // Odd time samples of odd subbands change sign.
  for (int i = 1; i < 18; i += 2) {
    for (int sb = 1; sb < 32; sb += 2) out[i][sb] = -out[i][sb];
  }
}

void HybridBaseline(const FrameHeader& h, const GranuleInfo& g, const float* xr, int count,
                    float (*overlap)[32], float (*out)[32]) {
  HybridBody<QuadLanes>(h, g, xr, count, overlap, out);
}

TSUMUGI_MPEG_AVX2_KERNEL void HybridAvx2(const FrameHeader& h, const GranuleInfo& g,
                                         const float* xr, int count, float (*overlap)[32],
                                         float (*out)[32]) {
  HybridBody<Lanes>(h, g, xr, count, overlap, out);
}

}  // namespace

void Hybrid(const FrameHeader& h, const GranuleInfo& g, const float* xr, int count,
            float (*overlap)[32], float (*out)[32]) {
  auto* hybrid = ActiveKernelVariant() == KernelVariant::kAvx2 ? HybridAvx2 : HybridBaseline;
  hybrid(h, g, xr, count, overlap, out);
}

}  // namespace tsumugi::mpeg
