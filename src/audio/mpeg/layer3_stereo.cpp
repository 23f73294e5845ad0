// Layer III joint stereo: mid/side below the intensity bound, intensity stereo above it.
#include <algorithm>
#include <cmath>

#include "audio/mpeg/layer3_granule.h"
#include "audio/mpeg/layer3_tables.h"

namespace tsumugi::mpeg {

namespace {

void MidSide(float* left, float* right, int start, int end) {
  const float half = static_cast<float>(M_SQRT1_2);
  for (int i = start; i < end; ++i) {
    float m = left[i];
    float s = right[i];
    left[i] = (m + s) * half;
    right[i] = (m - s) * half;
  }
}

bool AnyNonZero(const float* v, int start, int end) {
  for (int i = start; i < end; ++i) {
    if (v[i] != 0.0f) return true;
  }
  return false;
}

}  // namespace

int ApplyJointStereo(const FrameHeader& h, const GranuleInfo& rightInfo,
                     const ScaleFactors& rightSf, const BandLayout& layout, float* left,
                     float* right, int leftCount, int rightCount) {
  const bool midSide = (h.modeExtension & 2) != 0;
  const bool intensity = (h.modeExtension & 1) != 0;
  const int count = std::max(leftCount, rightCount);
  if (!intensity) {
    if (midSide) MidSide(left, right, 0, count);
    return count;
  }

  // The intensity region starts above the highest band in which the right channel has a
  // value: for short bands window by window; in a mixed block a value in the short part
  // keeps the whole long part below the bound.
  int lastLong = -1;
  int lastShort[3] = {-1, -1, -1};
  for (int b = 0; b < layout.count; ++b) {
    const Band& band = layout.bands[b];
    if (band.start >= rightCount) break;
    if (!AnyNonZero(right, band.start, std::min(band.start + band.width, rightCount))) continue;
    if (band.window < 0) {
      lastLong = b;
    } else {
      lastShort[band.window] = b;
    }
  }
  const bool shortValues = lastShort[0] >= 0 || lastShort[1] >= 0 || lastShort[2] >= 0;
  const bool lsf = h.version == 2;
  const int scale = rightInfo.scalefacCompress & 1;

  for (int b = 0; b < layout.count; ++b) {
    const Band& band = layout.bands[b];
    if (band.start >= count) break;
    const int end = std::min(band.start + band.width, count);
    bool inRegion = band.window < 0 ? (b > lastLong && !shortValues) : b > lastShort[band.window];
    int position = 0;
    bool legal = false;
    if (inRegion) {
      // The highest band has no position of its own and takes the one below it.
      if (band.window < 0) {
        int sfb = std::min<int>(band.sfb, 20);
        position = rightSf.longBands[sfb];
        legal = lsf ? position != rightSf.longLimit[sfb] : position < 7;
      } else {
        int sfb = std::min<int>(band.sfb, 11);
        position = rightSf.shortBands[sfb][band.window];
        legal = lsf ? position != rightSf.shortLimit[sfb] : position < 7;
      }
    }
    if (inRegion && legal) {
      float kl, kr;
      if (lsf) {
        kl = sLayer3.isRatioLsf[scale][0][position & 31];
        kr = sLayer3.isRatioLsf[scale][1][position & 31];
      } else {
        kl = sLayer3.isRatioMpeg1[0][position];
        kr = sLayer3.isRatioMpeg1[1][position];
      }
      for (int i = band.start; i < end; ++i) {
        float v = left[i];
        left[i] = v * kl;
        right[i] = v * kr;
      }
    } else if (midSide) {
      MidSide(left, right, band.start, end);
    }
  }
  return count;
}

}  // namespace tsumugi::mpeg
