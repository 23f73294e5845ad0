// Polyphase synthesis: a fast 32-point DCT (even/odd recursion) replaces the 64 x 32
// matrixing, and the windowing reads the DCT outputs of the last 16 slots directly.
//
// With A the DCT of a slot, the 64 matrixed values are V[i] = A[16 + i] for i < 16, 0 at 16,
// -A[48 - i] for 17..47 and -A[i - 48] for 48..63, so each slot keeps only its 32 values of A.
// Output j of slot t sums D[j + 64m] * V(t - 2m)[j] + D[j + 64m + 32] * V(t - 2m - 1)[j + 32]
// over m = 0..7; outputs j and 32 - j read the same A values, so they are computed together.
#include "audio/mpeg/synthesis.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "audio/mpeg/vector_dispatch.h"

namespace tsumugi::mpeg {

namespace {

// The synthesis window for i = 0..256 in units of 2^-16; the rest follows by symmetry.
const int32_t kWindowHalf[257] = {
    0,      -1,     -1,     -1,     -1,     -1,     -1,     -2,     -2,     -2,     -2,     -3,
    -3,     -4,     -4,     -5,     -5,     -6,     -7,     -7,     -8,     -9,     -10,    -11,
    -13,    -14,    -16,    -17,    -19,    -21,    -24,    -26,    -29,    -31,    -35,    -38,
    -41,    -45,    -49,    -53,    -58,    -63,    -68,    -73,    -79,    -85,    -91,    -97,
    -104,   -111,   -117,   -125,   -132,   -139,   -147,   -154,   -161,   -169,   -176,   -183,
    -190,   -196,   -202,   -208,   213,    218,    222,    225,    227,    228,    228,    227,
    224,    221,    215,    208,    200,    189,    177,    163,    146,    127,    106,    83,
    57,     29,     -2,     -36,    -72,    -111,   -153,   -197,   -244,   -294,   -347,   -401,
    -459,   -519,   -581,   -645,   -711,   -779,   -848,   -919,   -991,   -1064,  -1137,  -1210,
    -1283,  -1356,  -1428,  -1498,  -1567,  -1634,  -1698,  -1759,  -1817,  -1870,  -1919,  -1962,
    -2001,  -2032,  -2057,  -2075,  -2085,  -2087,  -2080,  -2063,  2037,   2000,   1952,   1893,
    1822,   1739,   1644,   1535,   1414,   1280,   1131,   970,    794,    605,    402,    185,
    -45,    -288,   -545,   -814,   -1095,  -1388,  -1692,  -2006,  -2330,  -2663,  -3004,  -3351,
    -3705,  -4063,  -4425,  -4788,  -5153,  -5517,  -5879,  -6237,  -6589,  -6935,  -7271,  -7597,
    -7910,  -8209,  -8491,  -8755,  -8998,  -9219,  -9416,  -9585,  -9727,  -9838,  -9916,  -9959,
    -9966,  -9935,  -9863,  -9750,  -9592,  -9389,  -9139,  -8840,  -8492,  -8092,  -7640,  -7134,
    6574,   5959,   5288,   4561,   3776,   2935,   2037,   1082,   70,     -998,   -2122,  -3300,
    -4533,  -5818,  -7154,  -8540,  -9975,  -11455, -12980, -14548, -16155, -17799, -19478, -21189,
    -22929, -24694, -26482, -28289, -30112, -31947, -33791, -35640, -37489, -39336, -41176, -43006,
    -44821, -46617, -48390, -50137, -51853, -53534, -55178, -56778, -58333, -59838, -61289, -62684,
    -64019, -65290, -66494, -67629, -68692, -69679, -70590, -71420, -72169, -72835, -73415, -73908,
    -74313, -74630, -74856, -74992, 75038};

// Window factors per m (0..7) and k (0..15), scaled to 16-bit full scale:
// out[k]      += gEven1[m][k] * Aeven[16 + k] + gOdd1[m][k] * Aodd[16 - k]
// out[32 - k] += gEven2[m][k] * Aeven[16 + k] + gOdd2[m][k] * Aodd[16 - k]   (k >= 1)
// out[16]     += gMiddle[m] * Aodd[0]
alignas(32) float gEven1[8][16];
alignas(32) float gOdd1[8][16];
alignas(32) float gEven2[8][16];
alignas(32) float gOdd2[8][16];
float gMiddle[8];

// Lee's recursion: 1 / (2 cos(pi (2k + 1) / (2N))) for N = 32, 16, 8, 4, 2.
float gDctScale32[16], gDctScale16[8], gDctScale8[4], gDctScale4[2], gDctScale2[1];

double Window(int i) {
  if (i <= 256) return kWindowHalf[i] / 65536.0;
  int j = 512 - i;
  return (i % 64 == 0 ? kWindowHalf[j] : -kWindowHalf[j]) / 65536.0;
}

void BuildAll() {
  const double scale = 32768.0;
  for (int m = 0; m < 8; ++m) {
    for (int k = 0; k < 16; ++k) {
      gEven1[m][k] = static_cast<float>(scale * Window(k + 64 * m));
      gOdd1[m][k] = static_cast<float>(-scale * Window(k + 64 * m + 32));
      gEven2[m][k] = k == 0 ? 0.0f : static_cast<float>(-scale * Window(32 - k + 64 * m));
      gOdd2[m][k] = k == 0 ? 0.0f : static_cast<float>(-scale * Window(32 - k + 64 * m + 32));
    }
    gMiddle[m] = static_cast<float>(-scale * Window(16 + 64 * m + 32));
  }
  auto fill = [](float* table, int n) {
    for (int k = 0; k < n / 2; ++k) {
      table[k] = static_cast<float>(0.5 / std::cos(M_PI * (2 * k + 1) / (2.0 * n)));
    }
  };
  fill(gDctScale32, 32);
  fill(gDctScale16, 16);
  fill(gDctScale8, 8);
  fill(gDctScale4, 4);
  fill(gDctScale2, 2);
}

template <int N>
const float* DctScale() {
  if constexpr (N == 32) return gDctScale32;
  if constexpr (N == 16) return gDctScale16;
  if constexpr (N == 8) return gDctScale8;
  if constexpr (N == 4) return gDctScale4;
  return gDctScale2;
}

// Eight slots side by side: the DCT runs on all of them at once.
typedef float Lanes __attribute__((vector_size(32)));

// out[n] = sum in[k] cos(pi n (2k + 1) / (2N)): the even outputs are the half-size DCT of the
// folded sums, the odd ones the sums of neighbouring outputs of the half-size DCT of the
// scaled differences. T is a float or eight floats.
template <int N, typename T>
__attribute__((always_inline)) inline void Dct(const T* in, T* out) {
  if constexpr (N == 1) {
    out[0] = in[0];
  } else {
    constexpr int kHalf = N / 2;
    const float* scale = DctScale<N>();
    T sums[kHalf], diffs[kHalf], even[kHalf], odd[kHalf];
    for (int k = 0; k < kHalf; ++k) {
      sums[k] = in[k] + in[N - 1 - k];
      diffs[k] = (in[k] - in[N - 1 - k]) * scale[k];
    }
    Dct<kHalf>(sums, even);
    Dct<kHalf>(diffs, odd);
    for (int n = 0; n < kHalf; ++n) out[2 * n] = even[n];
    for (int n = 0; n < kHalf - 1; ++n) out[2 * n + 1] = odd[n] + odd[n + 1];
    out[N - 1] = odd[kHalf - 1];
  }
}

inline int16_t ToPcm(float v) {
  v = v < -32768.0f ? -32768.0f : (v > 32767.0f ? 32767.0f : v);
  return static_cast<int16_t>(static_cast<int>(v + (v >= 0.0f ? 0.5f : -0.5f)));
}

}  // namespace

void BuildSynthesisTables() {
  static std::once_flag once;
  std::call_once(once, BuildAll);
}

void Dct32(const float* in, float* out) { Dct<32, float>(in, out); }

void Synthesis::Reset() {
  for (auto& ring : mRing) {
    for (auto& row : ring) {
      for (float& v : row) v = 0.0f;
    }
  }
  mPosition[0] = mPosition[1] = 0;
}

TSUMUGI_MPEG_VECTOR_KERNEL void Synthesis::Run(int channel, const float (*subbands)[32], int slots,
                                               int16_t* out, int stride) {
  float(*ring)[32] = mRing[channel];
  int pos = mPosition[channel];
  for (int first = 0; first < slots; first += 8) {
    const int count = slots - first < 8 ? slots - first : 8;
    // The DCTs of up to eight slots at once; subband 31 stays silent at full rate.
    alignas(32) float gathered[32][8] = {};
    for (int j = 0; j < count; ++j) {
      for (int k = 0; k < 31; ++k) gathered[k][j] = subbands[first + j][k];
    }
    Lanes in[32], transformed[32];
    std::memcpy(in, gathered, sizeof(in));
    Dct<32>(in, transformed);
    alignas(32) float results[32][8];
    std::memcpy(results, transformed, sizeof(results));

    for (int j = 0; j < count; ++j) {
      pos = (pos + 1) & 15;
      for (int n = 0; n < 32; ++n) ring[pos][n] = results[n][j];

      alignas(32) float low[16] = {};
      alignas(32) float high[16] = {};
      float middle = 0.0f;
      for (int m = 0; m < 8; ++m) {
        const float* even = ring[(pos - 2 * m) & 15];
        const float* odd = ring[(pos - 2 * m - 1) & 15];
        const float* evenUp = even + 16;
        const float* oddDown = odd + 16;
        for (int k = 0; k < 16; ++k) {
          float e = evenUp[k];
          float o = oddDown[-k];
          low[k] += gEven1[m][k] * e + gOdd1[m][k] * o;
          high[k] += gEven2[m][k] * e + gOdd2[m][k] * o;
        }
        middle += gMiddle[m] * odd[0];
      }
      int16_t* dst = out + static_cast<long>(first + j) * 32 * stride;
      for (int k = 0; k < 16; ++k) dst[k * stride] = ToPcm(low[k]);
      dst[16 * stride] = ToPcm(middle);
      for (int k = 1; k < 16; ++k) dst[(32 - k) * stride] = ToPcm(high[k]);
    }
  }
  mPosition[channel] = pos;
}

}  // namespace tsumugi::mpeg
