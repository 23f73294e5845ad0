// Layer III tables: the constant ones as the two standards give them, the others computed.
#include "audio/mpeg/layer3_tables.h"

#include <cmath>
#include <mutex>

namespace tsumugi::mpeg {

// Holds the lookup data the Layer III stages share. The constant arrays can be used at once, while
// sLayer3 is filled at run time by BuildAll, which is reached only through BuildLayer3Tables. That
// call must come before anything reads sLayer3; afterwards the tables are only read. Band edges
// here drive both the Huffman regions and the band layout, so a changed edge affects the two
// together.
const ScaleFactorBands kScaleFactorBands[2][3] = {
    {// MPEG-1: 44.1, 48, 32 kHz
     {{0,  4,  8,   12,  16,  20,  24,  30,  36,  44,  52, 62,
       74, 90, 110, 134, 162, 196, 238, 288, 342, 418, 576},
      {0, 4, 8, 12, 16, 22, 30, 40, 52, 66, 84, 106, 136, 192}},
     {{0,  4,  8,   12,  16,  20,  24,  30,  36,  42,  50, 60,
       72, 88, 106, 128, 156, 190, 230, 276, 330, 384, 576},
      {0, 4, 8, 12, 16, 22, 28, 38, 50, 64, 80, 100, 126, 192}},
     {{0,  4,   8,   12,  16,  20,  24,  30,  36,  44,  54, 66,
       82, 102, 126, 156, 194, 240, 296, 364, 448, 550, 576},
      {0, 4, 8, 12, 16, 22, 30, 42, 58, 78, 104, 138, 180, 192}}},
    {// MPEG-2: 22.05, 24, 16 kHz
     {{0,   6,   12,  18,  24,  30,  36,  44,  54,  66,  80, 96,
       116, 140, 168, 200, 238, 284, 336, 396, 464, 522, 576},
      {0, 4, 8, 12, 18, 24, 32, 42, 56, 74, 100, 132, 174, 192}},
     {{0,   6,   12,  18,  24,  30,  36,  44,  54,  66,  80, 96,
       114, 136, 162, 194, 232, 278, 332, 394, 464, 540, 576},
      {0, 4, 8, 12, 18, 26, 36, 48, 62, 80, 104, 136, 180, 192}},
     {{0,   6,   12,  18,  24,  30,  36,  44,  54,  66,  80, 96,
       116, 140, 168, 200, 238, 284, 336, 396, 464, 522, 576},
      {0, 4, 8, 12, 18, 26, 36, 48, 62, 80, 104, 134, 174, 192}}}};

// Added to the scale factor before the shift, so the 3 of band 17 lowers the gain exponent by 6
// or, with scalefacScale set, by 12.
const uint8_t kPretab[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 2, 0};

const uint8_t kSlen[2][16] = {{0, 0, 0, 0, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
                              {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 3}};

// The four counts of each row add up to 21 for long blocks, 36 for short (12 bands x 3 windows)
// and 33 for mixed (6 long + 9 x 3). ReadScaleFactorsLsf relies on these sums to fill every band.
const uint8_t kLsfPartitions[6][3][4] = {{{6, 5, 5, 5}, {9, 9, 9, 9}, {6, 9, 9, 9}},
                                         {{6, 5, 7, 3}, {9, 9, 12, 6}, {6, 9, 12, 6}},
                                         {{11, 10, 0, 0}, {18, 18, 0, 0}, {15, 18, 0, 0}},
                                         {{7, 7, 7, 0}, {12, 12, 12, 0}, {6, 15, 12, 0}},
                                         {{6, 6, 6, 3}, {12, 9, 9, 6}, {6, 12, 9, 6}},
                                         {{8, 8, 5, 0}, {15, 12, 9, 0}, {6, 18, 9, 0}}};

Layer3Tables sLayer3;

namespace {

void BuildAll() {
  Layer3Tables& t = sLayer3;
  for (int i = 0; i <= kMaxQuantised; ++i) t.pow43[i] = static_cast<float>(std::pow(i, 4.0 / 3.0));
  // Exponents run from -400 to 63, and exponent 0 lands at index 400 with gain 1.
  for (int q = -kGainOffset; q < 64; ++q)
    t.gain[q + kGainOffset] = static_cast<float>(std::pow(2.0, q / 4.0));

  for (int p = 0; p < 7; ++p) {
    // Position 6 would need tan(pi / 2), which has no finite value, so its limit is stored
    // directly: everything goes to the left.
    if (p == 6) {
      t.isRatioMpeg1[0][p] = 1.0f;
      t.isRatioMpeg1[1][p] = 0.0f;
      continue;
    }
    // The two factors add up to 1: position 0 is fully right, and position 3 has r = 1 and gives
    // 0.5 each.
    double r = std::tan(p * M_PI / 12.0);
    t.isRatioMpeg1[0][p] = static_cast<float>(r / (1.0 + r));
    t.isRatioMpeg1[1][p] = static_cast<float>(1.0 / (1.0 + r));
  }
  for (int s = 0; s < 2; ++s) {
    double base = s == 0 ? std::pow(2.0, -0.25) : std::pow(2.0, -0.5);
    for (int p = 0; p < 32; ++p) {
      double left = 1.0, right = 1.0;
      // Odd positions weaken the left channel, even ones the right, and the other stays at 1. With
      // scale 0, position 3 gives left = (2^-0.25)^2, about 0.707; position 4 gives the same on
      // the right.
      if (p & 1) {
        left = std::pow(base, (p + 1) / 2);
      } else {
        right = std::pow(base, p / 2);
      }
      t.isRatioLsf[s][0][p] = static_cast<float>(left);
      t.isRatioLsf[s][1][p] = static_cast<float>(right);
    }
  }

  const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
  for (int i = 0; i < 8; ++i) {
    // Dividing by d makes cs^2 + ca^2 = 1, so each butterfly is a rotation and keeps the energy of
    // its two lines.
    double d = std::sqrt(1.0 + c[i] * c[i]);
    t.aliasCs[i] = static_cast<float>(1.0 / d);
    t.aliasCa[i] = static_cast<float>(c[i] / d);
  }

  // Stores exp(-i angle) as a real and an imaginary part.
  auto twiddle = [](float* w, double angle) {
    w[0] = static_cast<float>(std::cos(angle));
    w[1] = static_cast<float>(-std::sin(angle));
  };
  for (int n = 0; n < 9; ++n) {
    twiddle(t.dct18Pre[n], M_PI * (n + 0.25) / 18.0);
    twiddle(t.dct18Post[n], M_PI * n / 18.0);
  }
  twiddle(t.fft9Twiddle[0], 2.0 * M_PI / 9.0);
  twiddle(t.fft9Twiddle[1], 4.0 * M_PI / 9.0);
  twiddle(t.fft9Twiddle[2], 8.0 * M_PI / 9.0);
  for (int n = 0; n < 3; ++n) {
    twiddle(t.dct6Pre[n], M_PI * (n + 0.25) / 6.0);
    twiddle(t.dct6Post[n], M_PI * n / 6.0);
  }

  // The 36 IMDCT outputs are DCT-IV outputs: y[i] = Z[9 + i] for i < 9, -Z[26 - i] for
  // 9..26 and -Z[i - 27] for 27..35; the sign goes into the window.
  double windows[4][36];
  for (int i = 0; i < 36; ++i) {
    double normal = std::sin(M_PI / 36.0 * (i + 0.5));
    windows[0][i] = normal;
    // The start window rises as a long sine, stays at 1 for samples 18 to 23, falls as a short
    // sine up to 29 and ends in zeros, to meet the short windows that follow. The stop window,
    // type 3, is its mirror image.
    windows[1][i] = i < 18   ? normal
                    : i < 24 ? 1.0
                    : i < 30 ? std::sin(M_PI / 12.0 * (i - 18 + 0.5))
                             : 0.0;
    windows[3][i] = i < 6    ? 0.0
                    : i < 12 ? std::sin(M_PI / 12.0 * (i - 6 + 0.5))
                    : i < 18 ? 1.0
                             : normal;
    // Short blocks use shortWindow instead; the row is zeroed because the loop below copies all
    // four.
    windows[2][i] = 0.0;
  }
  for (int i = 0; i < 36; ++i) {
    // The sources run 9 to 17, then 17 down to 0, then 0 to 8, so each of the 18 transform outputs
    // feeds two samples.
    int source = i < 9 ? 9 + i : i < 27 ? 26 - i : i - 27;
    double sign = i < 9 ? 1.0 : -1.0;
    t.longSource[i] = static_cast<int8_t>(source);
    for (int b = 0; b < 4; ++b) t.longWindow[b][i] = static_cast<float>(sign * windows[b][i]);
  }
  // Same for the 12-point transform: y[i] = Z[3 + i], -Z[8 - i], -Z[i - 9].
  for (int i = 0; i < 12; ++i) {
    // Here the sources run 3 to 5, 5 down to 0 and 0 to 2, using each of the 6 outputs twice.
    int source = i < 3 ? 3 + i : i < 9 ? 8 - i : i - 9;
    double sign = i < 3 ? 1.0 : -1.0;
    t.shortSource[i] = static_cast<int8_t>(source);
    t.shortWindow[i] = static_cast<float>(sign * std::sin(M_PI / 12.0 * (i + 0.5)));
  }
}

}  // namespace

// Threads may call this at the same time: call_once lets one build and holds the others until it
// is done, so the tables are complete on return.
void BuildLayer3Tables() {
  static std::once_flag once;
  std::call_once(once, BuildAll);
}

}  // namespace tsumugi::mpeg
