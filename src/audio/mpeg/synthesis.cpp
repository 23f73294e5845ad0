// Polyphase synthesis: a fast 32-point DCT (even/odd recursion) replaces the 64 x 32
// matrixing, and the windowing reads the DCT outputs of the last 16 slots directly, kept in
// the orders that let it run on whole vectors.
//
// With A the DCT of a slot, the 64 matrixed values are V[i] = A[16 + i] for i < 16, 0 at 16,
// -A[48 - i] for 17..47 and -A[i - 48] for 48..63, so each slot keeps only its 32 values of A.
// Output j of slot t sums D[j + 64m] * V(t - 2m)[j] + D[j + 64m + 32] * V(t - 2m - 1)[j + 32]
// over m = 0..7. For j < 16 that reads A[16 + j] of the even slots and A[16 - j] of the odd
// ones; for j = 16 + k it reads A[32 - k] and A[k].
#include "audio/mpeg/synthesis.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "audio/mpeg/vector_dispatch.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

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

// Window factors per m (0..7), in the order of the ring rows (see Synthesis::Run):
// out[k]      = sum over m of sLow[m][0][k] * even[k] + sLow[m][1][k] * odd[16 + k]
// out[16 + k] = sum over m of sHigh[m][0][k] * even[32 + k] + sHigh[m][1][k] * odd[48 + k]
// where even and odd are the rows of slots t - 2m and t - 2m - 1.
alignas(32) float sLow[8][2][16];
alignas(32) float sHigh[8][2][16];

// Lee's recursion: 1 / (2 cos(pi (2k + 1) / (2N))) for N = 32, 16, 8, 4, 2.
float sDctScale32[16], sDctScale16[8], sDctScale8[4], sDctScale4[2], sDctScale2[1];

double Window(int i) {
  if (i <= 256) return kWindowHalf[i] / 65536.0;
  int j = 512 - i;
  return (i % 64 == 0 ? kWindowHalf[j] : -kWindowHalf[j]) / 65536.0;
}

void BuildAll() {
  const double scale = 32768.0;
  for (int m = 0; m < 8; ++m) {
    for (int k = 0; k < 16; ++k) {
      sLow[m][0][k] = static_cast<float>(scale * Window(k + 64 * m));
      sLow[m][1][k] = static_cast<float>(-scale * Window(k + 64 * m + 32));
      // Output 16 + k reads A[32 - (16 - k)] of the even slot and A[k] of the odd one; output
      // 16 has no even term.
      sHigh[m][0][k] = k == 0 ? 0.0f : static_cast<float>(-scale * Window(16 + k + 64 * m));
      sHigh[m][1][k] = static_cast<float>(-scale * Window(16 + k + 64 * m + 32));
    }
  }
  auto fill = [](float* table, int n) {
    for (int k = 0; k < n / 2; ++k) {
      table[k] = static_cast<float>(0.5 / std::cos(M_PI * (2 * k + 1) / (2.0 * n)));
    }
  };
  fill(sDctScale32, 32);
  fill(sDctScale16, 16);
  fill(sDctScale8, 8);
  fill(sDctScale4, 4);
  fill(sDctScale2, 2);
}

template <int N>
const float* DctScale() {
  if constexpr (N == 32) return sDctScale32;
  if constexpr (N == 16) return sDctScale16;
  if constexpr (N == 8) return sDctScale8;
  if constexpr (N == 4) return sDctScale4;
  return sDctScale2;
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

typedef float QuadLanes __attribute__((vector_size(16)));
typedef int32_t IntLanes __attribute__((vector_size(32)));
typedef int32_t IntQuadLanes __attribute__((vector_size(16)));

// The vector width of each build's window: eight floats for AVX2, four for the baseline,
// which has only 16-byte registers.
template <typename V>
struct LaneTraits;
template <>
struct LaneTraits<Lanes> {
  using Int = IntLanes;
  static constexpr int kWidth = 8;
};
template <>
struct LaneTraits<QuadLanes> {
  using Int = IntQuadLanes;
  static constexpr int kWidth = 4;
};

// Rounds half away from zero and clamps to 16 bits, a vector at a time.
template <typename V>
TSUMUGI_MPEG_KERNEL_BODY void StorePcm(V v, int16_t* dst, int stride) {
  using Int = typename LaneTraits<V>::Int;
  const V lo = V{} - 32768.0f;
  const V hi = V{} + 32767.0f;
  v = v < lo ? lo : v;
  v = v > hi ? hi : v;
  Int bits;
  std::memcpy(&bits, &v, sizeof(bits));
  const Int signBit = bits & static_cast<int32_t>(0x80000000u);
  const Int halfBits = signBit | 0x3F000000;  // 0.5 with the value's sign
  V half;
  std::memcpy(&half, &halfBits, sizeof(half));
  const Int pcm = __builtin_convertvector(v + half, Int);
  for (int i = 0; i < LaneTraits<V>::kWidth; ++i) dst[i * stride] = static_cast<int16_t>(pcm[i]);
}

// Eight floats at any float boundary. (These helpers are always inlined, so that returning
// a vector has no calling convention to keep.)
template <typename V = Lanes>
TSUMUGI_MPEG_KERNEL_BODY V Load(const float* p) {
  V v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

TSUMUGI_MPEG_KERNEL_BODY void Store(float* p, Lanes v) { std::memcpy(p, &v, sizeof(v)); }

// Stores the lanes in the opposite order.
TSUMUGI_MPEG_KERNEL_BODY void StoreReversed(float* p, Lanes v) {
  Store(p, __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0));
}

// Writes rows[i] lane j to out[j][column + i] for an 8 x 8 block.
TSUMUGI_MPEG_KERNEL_BODY void Transpose8(const Lanes* rows, float (*out)[40], int column) {
  Lanes t[8], u[8];
  for (int i = 0; i < 8; i += 2) {
    t[i] = __builtin_shufflevector(rows[i], rows[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
    t[i + 1] = __builtin_shufflevector(rows[i], rows[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
  }
  for (int i = 0; i < 8; i += 4) {
    u[i] = __builtin_shufflevector(t[i], t[i + 2], 0, 1, 8, 9, 4, 5, 12, 13);
    u[i + 1] = __builtin_shufflevector(t[i], t[i + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    u[i + 2] = __builtin_shufflevector(t[i + 1], t[i + 3], 0, 1, 8, 9, 4, 5, 12, 13);
    u[i + 3] = __builtin_shufflevector(t[i + 1], t[i + 3], 2, 3, 10, 11, 6, 7, 14, 15);
  }
  for (int i = 0; i < 4; ++i) {
    Store(out[i] + column, __builtin_shufflevector(u[i], u[i + 4], 0, 1, 2, 3, 8, 9, 10, 11));
    Store(out[i + 4] + column, __builtin_shufflevector(u[i], u[i + 4], 4, 5, 6, 7, 12, 13, 14, 15));
  }
}

// The window of the slot in ring row `pos` in vectors of any width: 32 samples to
// dst[j * stride]. (The AVX2 build spells it out in RunBody; this form measured slower there.)
template <typename V>
TSUMUGI_MPEG_KERNEL_BODY void WindowSlot(const float (*ring)[64], int pos, int16_t* dst,
                                         int stride) {
  constexpr int kWidth = LaneTraits<V>::kWidth;
  constexpr int kChunks = 16 / kWidth;
  V low[kChunks] = {}, high[kChunks] = {};
  for (int m = 0; m < 8; ++m) {
    const float* even = ring[(pos - 2 * m) & 15];
    const float* odd = ring[(pos - 2 * m - 1) & 15];
    for (int c = 0; c < kChunks; ++c) {
      const int at = c * kWidth;
      low[c] += Load<V>(sLow[m][0] + at) * Load<V>(even + at) +
                Load<V>(sLow[m][1] + at) * Load<V>(odd + 16 + at);
      high[c] += Load<V>(sHigh[m][0] + at) * Load<V>(even + 32 + at) +
                 Load<V>(sHigh[m][1] + at) * Load<V>(odd + 48 + at);
    }
  }
  for (int c = 0; c < kChunks; ++c) StorePcm(low[c], dst + c * kWidth * stride, stride);
  for (int c = 0; c < kChunks; ++c) StorePcm(high[c], dst + (16 + c * kWidth) * stride, stride);
}

// Each ring row holds a slot's DCT outputs A in the four orders the window reads:
// A[16..31], A[16..1], (0, A[31..17]) and A[0..15]. The AVX2 build moves them with vector
// shuffles; the baseline, whose 16-byte registers would split each shuffle, copies values.
template <typename V>
TSUMUGI_MPEG_KERNEL_BODY int RunBody(float (*ring)[64], int pos, const float (*subbands)[32],
                                     int slots, int16_t* out, int stride) {
  for (int first = 0; first < slots; first += 8) {
    const int count = slots - first < 8 ? slots - first : 8;
    // The DCTs of up to eight slots at once; subband 31 stays silent at full rate.
    alignas(32) float gathered[32][8];
    for (int j = 0; j < count; ++j) {
      for (int k = 0; k < 31; ++k) gathered[k][j] = subbands[first + j][k];
      gathered[31][j] = 0.0f;
    }
    for (int j = count; j < 8; ++j) {
      for (int k = 0; k < 32; ++k) gathered[k][j] = 0.0f;
    }
    Lanes in[32], transformed[32];
    std::memcpy(in, gathered, sizeof(in));
    Dct<32>(in, transformed);
    alignas(32) float natural[8][40];
    alignas(32) float results[32][8];
    if constexpr (LaneTraits<V>::kWidth == 8) {
      // Back to one slot per row: A[0..31] and a zero at 32.
      for (int b = 0; b < 4; ++b) Transpose8(transformed + 8 * b, natural, 8 * b);
      for (int j = 0; j < 8; ++j) natural[j][32] = 0.0f;
    } else {
      std::memcpy(results, transformed, sizeof(results));
    }

    for (int j = 0; j < count; ++j) {
      pos = (pos + 1) & 15;
      float* row = ring[pos];
      if constexpr (LaneTraits<V>::kWidth == 8) {
        const float* a = natural[j];
        Store(row, Load(a + 16));
        Store(row + 8, Load(a + 24));
        StoreReversed(row + 16, Load(a + 9));
        StoreReversed(row + 24, Load(a + 1));
        StoreReversed(row + 32, Load(a + 25));
        StoreReversed(row + 40, Load(a + 17));
        Store(row + 48, Load(a));
        Store(row + 56, Load(a + 8));
      } else {
        for (int k = 0; k < 16; ++k) {
          row[k] = results[16 + k][j];
          row[16 + k] = results[16 - k][j];
          row[48 + k] = results[k][j];
        }
        row[32] = 0.0f;
        for (int k = 1; k < 16; ++k) row[32 + k] = results[32 - k][j];
      }
      int16_t* dst = out + static_cast<long>(first + j) * 32 * stride;
      if constexpr (LaneTraits<V>::kWidth == 8) {
        Lanes low0 = {}, low1 = {}, high0 = {}, high1 = {};
        for (int m = 0; m < 8; ++m) {
          const float* even = ring[(pos - 2 * m) & 15];
          const float* odd = ring[(pos - 2 * m - 1) & 15];
          low0 += Load(sLow[m][0]) * Load(even) + Load(sLow[m][1]) * Load(odd + 16);
          low1 += Load(sLow[m][0] + 8) * Load(even + 8) + Load(sLow[m][1] + 8) * Load(odd + 24);
          high0 += Load(sHigh[m][0]) * Load(even + 32) + Load(sHigh[m][1]) * Load(odd + 48);
          high1 += Load(sHigh[m][0] + 8) * Load(even + 40) + Load(sHigh[m][1] + 8) * Load(odd + 56);
        }
        StorePcm(low0, dst, stride);
        StorePcm(low1, dst + 8 * stride, stride);
        StorePcm(high0, dst + 16 * stride, stride);
        StorePcm(high1, dst + 24 * stride, stride);
      } else {
        WindowSlot<V>(ring, pos, dst, stride);
      }
    }
  }
  return pos;
}

int RunBaseline(float (*ring)[64], int pos, const float (*subbands)[32], int slots, int16_t* out,
                int stride) {
  return RunBody<QuadLanes>(ring, pos, subbands, slots, out, stride);
}

TSUMUGI_MPEG_AVX2_KERNEL int RunAvx2(float (*ring)[64], int pos, const float (*subbands)[32],
                                     int slots, int16_t* out, int stride) {
  return RunBody<Lanes>(ring, pos, subbands, slots, out, stride);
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

void Synthesis::Run(int channel, const float (*subbands)[32], int slots, int16_t* out, int stride) {
  auto* run = ActiveKernelVariant() == KernelVariant::kAvx2 ? RunAvx2 : RunBaseline;
  mPosition[channel] = run(mRing[channel], mPosition[channel], subbands, slots, out, stride);
}

}  // namespace tsumugi::mpeg
