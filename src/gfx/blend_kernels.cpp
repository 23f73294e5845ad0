// The row loops of the blends. Each loop body is a few shifts, masks and adds on whole words
// with no branch on the pixel values, so the compiler vectorises the loops; the layer blend is
// instantiated for each of its 31 levels so that its chain of averages is fixed in each loop.
#include "gfx/blend_kernels.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace tsumugi {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the word loops take the left pixel of a pair as the low half");

uint32_t Pair(uint32_t m) { return (m & 0xFFFF) | ((m & 0xFFFF) << 16); }

uint32_t Halving(const PixelFormat& f, int i) {
  return (f.RedMask & (f.RedMask >> i)) | (f.GreenMask & (f.GreenMask >> i)) |
         (f.BlueMask & (f.BlueMask >> i));
}

uint32_t Top(const PixelFormat& f, int i) {
  return (f.RedMask & ~(f.RedMask >> i)) | (f.GreenMask & ~(f.GreenMask >> i)) |
         (f.BlueMask & ~(f.BlueMask >> i));
}

// Applies op to the row's pixels two at a time as 32-bit words, from the first pixel on; an odd
// last pixel goes alone in the low half of a word whose high half is 0, and only the low half
// is kept.
template <class Op>
void ForWords(uint16_t* row, int count, Op op) {
  auto* bytes = reinterpret_cast<unsigned char*>(row);
  const int pairs = count / 2;
  for (int i = 0; i < pairs; ++i) {
    uint32_t w;
    std::memcpy(&w, bytes + 4 * i, 4);
    w = op(w);
    std::memcpy(bytes + 4 * i, &w, 4);
  }
  if (count % 2 != 0) row[count - 1] = static_cast<uint16_t>(op(uint32_t{row[count - 1]}));
}

template <class Op>
void ForWordPairs(uint16_t* out, const uint16_t* a, const uint16_t* b, int count, Op op) {
  auto* o = reinterpret_cast<unsigned char*>(out);
  const auto* pa = reinterpret_cast<const unsigned char*>(a);
  const auto* pb = reinterpret_cast<const unsigned char*>(b);
  const int pairs = count / 2;
  for (int i = 0; i < pairs; ++i) {
    uint32_t x;
    uint32_t y;
    std::memcpy(&x, pa + 4 * i, 4);
    std::memcpy(&y, pb + 4 * i, 4);
    const uint32_t w = op(x, y);
    std::memcpy(o + 4 * i, &w, 4);
  }
  if (count % 2 != 0) {
    out[count - 1] = static_cast<uint16_t>(op(uint32_t{a[count - 1]}, uint32_t{b[count - 1]}));
  }
}

// The layer blend at one level: the digits of k / 32 from the last 1 up to the first pick the
// source or the destination for each average.
template <int K>
void BlendRowAt(uint16_t* __restrict dst, const uint16_t* __restrict src, int count, uint16_t key,
                uint16_t h) {
  constexpr int kLast = 5 - std::countr_zero(static_cast<unsigned>(K));  // position of the last 1
  for (int i = 0; i < count; ++i) {
    const uint16_t s = src[i];
    const uint16_t d = dst[i];
    uint16_t acc = d;
    // Digit positions kLast down to 1; with K fixed the loop unrolls into fixed selects.
    for (int j = kLast; j >= 1; --j) {
      const uint16_t x = ((K >> (5 - j)) & 1) != 0 ? s : d;
      acc = static_cast<uint16_t>(((x >> 1) & h) + ((acc >> 1) & h));
    }
    dst[i] = s != key ? acc : d;
  }
}

void CopyRowKeyed(uint16_t* __restrict dst, const uint16_t* __restrict src, int count,
                  uint16_t key) {
  for (int i = 0; i < count; ++i) dst[i] = src[i] != key ? src[i] : dst[i];
}

using BlendRowFn = void (*)(uint16_t*, const uint16_t*, int, uint16_t, uint16_t);

template <int... K>
constexpr std::array<BlendRowFn, sizeof...(K) + 1> MakeBlendTable(
    std::integer_sequence<int, K...>) {
  return {nullptr, &BlendRowAt<K + 1>...};
}

constexpr auto kBlendRows = MakeBlendTable(std::make_integer_sequence<int, 31>{});

}  // namespace

BlendMasks MakeBlendMasks(const PixelFormat& format) {
  BlendMasks m;
  m.h1 = Pair(Halving(format, 1));
  m.h2 = Pair(Halving(format, 2));
  m.t1 = Pair(Top(format, 1));
  m.t2 = Pair(Top(format, 2));
  m.h1p = static_cast<uint16_t>(Halving(format, 1) & 0x7FFF);
  return m;
}

void DarkenRow(uint16_t* row, int count, int t, const BlendMasks& m) {
  const uint32_t h1 = m.h1;
  const uint32_t h2 = m.h2;
  switch (t) {
    case 1:
      ForWords(row, count, [h2](uint32_t p) { return (p >> 2) & h2; });
      break;
    case 2:
      ForWords(row, count, [h1](uint32_t p) { return (p >> 1) & h1; });
      break;
    case 3:
      ForWords(row, count, [h2](uint32_t p) { return p - ((p >> 2) & h2); });
      break;
    default:
      break;
  }
}

void LightenRow(uint16_t* row, int count, int t, const BlendMasks& m) {
  const uint32_t t1 = m.t1;
  const uint32_t t2 = m.t2;
  switch (t) {
    case 1:
      ForWords(row, count, [t2](uint32_t p) { return (p >> 2) | t2; });
      break;
    case 2:
      ForWords(row, count, [t1](uint32_t p) { return (p >> 1) | t1; });
      break;
    case 3:
      ForWords(row, count, [t1, t2](uint32_t p) { return ((p >> 1) | t1) + ((p >> 2) | t2); });
      break;
    default:
      break;
  }
}

void MixRow(uint16_t* out, const uint16_t* oldRow, const uint16_t* newRow, int count, int t,
            const BlendMasks& m) {
  const uint32_t h = m.h1;
  auto half = [h](uint32_t x) { return (x >> 1) & h; };
  switch (t) {
    case 1:
      ForWordPairs(out, oldRow, newRow, count, [half](uint32_t o, uint32_t n) {
        const uint32_t d = half(o);
        return d + half(d + half(n));
      });
      break;
    case 2:
      ForWordPairs(out, oldRow, newRow, count,
                   [half](uint32_t o, uint32_t n) { return half(n) + half(o); });
      break;
    case 3:
      ForWordPairs(out, oldRow, newRow, count, [half](uint32_t o, uint32_t n) {
        const uint32_t e = half(n);
        return e + half(e + half(o));
      });
      break;
    default:
      break;
  }
}

void BlendRow(uint16_t* dst, const uint16_t* src, int count, int k, uint16_t key, uint16_t h1p) {
  if (k == 32) {
    CopyRowKeyed(dst, src, count, key);
  } else if (k >= 1 && k < 32) {
    kBlendRows[k](dst, src, count, key, h1p);
  }
}

}  // namespace tsumugi
