// Keyed row copies: masked stores where the machine has them (AVX-512); otherwise groups of
// pixels, since layers are mostly long runs of picture or of key: a group that holds no key is
// stored without reading the destination, a group of key only is skipped, and only the groups
// at the edges of figures and strokes are merged pixel by pixel (AVX2, SSE2); a plain loop on
// other machines.
#include "platform/keyed_copy.h"

#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TSUMUGI_X86 1
#endif

namespace tsumugi::platform {

namespace {

void Plain(uint16_t* __restrict to, const uint16_t* __restrict from, int count, uint16_t key) {
  // Every destination pixel is read and written back, unchanged or replaced: without a
  // conditional store the compiler can turn the loop into vector compares and selects.
  for (int k = 0; k < count; ++k) {
    const uint16_t p = from[k];
    to[k] = p != key ? p : to[k];
  }
}

#if defined(TSUMUGI_X86) && defined(__SSE2__)
void Sse2(uint16_t* to, const uint16_t* from, int count, uint16_t key) {
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
    const __m128i ka = _mm_cmpeq_epi16(a, k);
    const __m128i kb = _mm_cmpeq_epi16(b, k);
    const int keys = _mm_movemask_epi8(_mm_packs_epi16(ka, kb));
    auto* out = reinterpret_cast<__m128i*>(to + i);
    if (keys == 0) {
      _mm_storeu_si128(out, a);
      _mm_storeu_si128(out + 1, b);
    } else if (keys != 0xFFFF) {
      const __m128i da = _mm_loadu_si128(out);
      const __m128i db = _mm_loadu_si128(out + 1);
      _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(ka, da), _mm_andnot_si128(ka, a)));
      _mm_storeu_si128(out + 1, _mm_or_si128(_mm_and_si128(kb, db), _mm_andnot_si128(kb, b)));
    }
  }
  Plain(to + i, from + i, count - i, key);
}

__attribute__((target("avx2"))) void Avx2(uint16_t* to, const uint16_t* from, int count,
                                          uint16_t key) {
  const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
  const __m256i ones = _mm256_set1_epi32(-1);
  int i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + 16));
    const __m256i ka = _mm256_cmpeq_epi16(a, k);
    const __m256i kb = _mm256_cmpeq_epi16(b, k);
    const __m256i any = _mm256_or_si256(ka, kb);
    auto* out = reinterpret_cast<__m256i*>(to + i);
    if (_mm256_testz_si256(any, any)) {
      _mm256_storeu_si256(out, a);
      _mm256_storeu_si256(out + 1, b);
    } else if (!_mm256_testc_si256(_mm256_and_si256(ka, kb), ones)) {
      const __m256i da = _mm256_loadu_si256(out);
      const __m256i db = _mm256_loadu_si256(out + 1);
      _mm256_storeu_si256(out, _mm256_blendv_epi8(a, da, ka));
      _mm256_storeu_si256(out + 1, _mm256_blendv_epi8(b, db, kb));
    }
  }
  // The SSE code that follows here and everywhere after this call is encoded without VEX;
  // leaving the upper halves of the vector registers dirty would slow all of it down.
  _mm256_zeroupper();
  Sse2(to + i, from + i, count - i, key);
}
// With 16-bit masked stores a key pixel is simply not written: no test, no merge.
__attribute__((target("avx512f,avx512bw"))) void Avx512(uint16_t* to, const uint16_t* from,
                                                        int count, uint16_t key) {
  const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
  int i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m512i a = _mm512_loadu_si512(from + i);
    _mm512_mask_storeu_epi16(to + i, _mm512_cmpneq_epi16_mask(a, k), a);
  }
  if (i < count) {
    // The last pixels with a masked load too, which reads nothing past the row.
    const auto rest = static_cast<__mmask32>((1ULL << (count - i)) - 1);
    const __m512i a = _mm512_maskz_loadu_epi16(rest, from + i);
    _mm512_mask_storeu_epi16(to + i, _mm512_mask_cmpneq_epi16_mask(rest, a, k), a);
  }
  _mm256_zeroupper();
}
#endif

std::vector<KeyedRowKernel> Available() {
  std::vector<KeyedRowKernel> v;
#if defined(TSUMUGI_X86) && defined(__SSE2__)
  if (__builtin_cpu_supports("avx512bw")) v.push_back({"avx512bw", Avx512});
  if (__builtin_cpu_supports("avx2")) v.push_back({"avx2", Avx2});
  v.push_back({"sse2", Sse2});
#endif
  v.push_back({"plain", Plain});
  return v;
}

const std::vector<KeyedRowKernel>& Kernels() {
  static const std::vector<KeyedRowKernel> kernels = Available();
  return kernels;
}

}  // namespace

void KeyedCopyRow(uint16_t* to, const uint16_t* from, int count, uint16_t key) {
  static const auto copy = Kernels().front().copy;
  copy(to, from, count, key);
}

std::span<const KeyedRowKernel> KeyedRowKernels() { return Kernels(); }

}  // namespace tsumugi::platform
