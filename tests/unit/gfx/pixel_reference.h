// Slow per-pixel references of the blends for the tests: each channel taken out of its pixel,
// computed on its own, and put back; the carries of the word arithmetic modelled field by field.
#pragma once

#include <array>
#include <cstdint>

#include "base/pixel_format.h"

namespace tsumugi::test {

/// One channel of a pixel format: its mask, shift and width in bits.
struct Field {
  uint32_t mask;
  int shift;
  int bits;
};

/// The three channels from the lowest bits up (blue, green, red in the usual formats).
inline std::array<Field, 3> Fields(const PixelFormat& f) {
  auto width = [](uint32_t max) {
    int n = 0;
    while (max >> n) ++n;
    return n;
  };
  std::array<Field, 3> out = {Field{f.BlueMask, f.BlueShift, width(f.BlueMax)},
                              Field{f.GreenMask, f.GreenShift, width(f.GreenMax)},
                              Field{f.RedMask, f.RedShift, width(f.RedMax)}};
  // Ascending by position (a format may put red lowest).
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (out[j].shift < out[i].shift) std::swap(out[i], out[j]);
    }
  }
  return out;
}

inline uint32_t Get(uint16_t p, const Field& f) { return (p & f.mask) >> f.shift; }

/// The bits of a pixel that belong to a channel.
inline uint16_t ChannelBits(const PixelFormat& f) {
  return static_cast<uint16_t>(f.RedMask | f.GreenMask | f.BlueMask);
}

/// A pixel built channel by channel from a function of (channel value, channel width).
template <class F>
uint16_t PerChannel(const PixelFormat& format, uint16_t p, F f) {
  uint32_t out = 0;
  for (const Field& field : Fields(format)) {
    out |= (f(Get(p, field), field.bits) << field.shift) & field.mask;
  }
  return static_cast<uint16_t>(out);
}

inline uint16_t DarkenPixel(const PixelFormat& format, uint16_t p, int t) {
  return PerChannel(format, p, [t](uint32_t c, int) {
    return t == 1 ? c >> 2 : t == 2 ? c >> 1 : c - (c >> 2);
  });
}

inline uint16_t LightenPixel(const PixelFormat& format, uint16_t p, int t) {
  // Levels 1 and 2 only: a quarter or half of the picture with the top bits set.
  return PerChannel(format, p, [t](uint32_t c, int bits) {
    const uint32_t top1 = 1u << (bits - 1);
    const uint32_t top2 = 3u << (bits - 2);
    return t == 1 ? (c >> 2) | top2 : (c >> 1) | top1;
  });
}

/// Level 3 of the lighten on a pair (right nullptr: a pixel alone) of a format whose channels
/// fill all 16 bits: each field is (c/2 | top bit) + (c/4 | top two bits) plus the carry of the
/// field below, the left pixel's red carrying into the right pixel's blue.
inline void LightenPair3(const PixelFormat& format, uint16_t& left, uint16_t* right) {
  uint32_t carry = 0;
  auto pixel = [&](uint16_t& p) {
    uint32_t out = 0;
    for (const Field& field : Fields(format)) {
      const uint32_t c = Get(p, field);
      const uint32_t a = (c >> 1) | (1u << (field.bits - 1));
      const uint32_t b = (c >> 2) | (3u << (field.bits - 2));
      const uint32_t sum = a + b + carry;
      carry = sum >> field.bits;
      out |= (sum & ((1u << field.bits) - 1)) << field.shift;
    }
    p = static_cast<uint16_t>(out);
  };
  pixel(left);
  if (right != nullptr) pixel(*right);
}

inline uint16_t MixPixel(const PixelFormat& format, uint16_t o, uint16_t n, int t) {
  uint32_t out = 0;
  for (const Field& field : Fields(format)) {
    const uint32_t a = Get(o, field);
    const uint32_t b = Get(n, field);
    uint32_t r = 0;
    if (t == 1) {
      r = (a >> 1) + (((a >> 1) + (b >> 1)) >> 1);
    } else if (t == 2) {
      r = (a >> 1) + (b >> 1);
    } else {
      r = (b >> 1) + (((b >> 1) + (a >> 1)) >> 1);
    }
    out |= r << field.shift;
  }
  return static_cast<uint16_t>(out);
}

/// The layer blend at level k of 32 by repeated halving, per channel.
inline uint16_t BlendPixel(const PixelFormat& format, uint16_t s, uint16_t d, int k) {
  if (k == 32) return s;
  int last = 5;
  while (((k >> (5 - last)) & 1) == 0) --last;
  uint32_t out = 0;
  for (const Field& field : Fields(format)) {
    const uint32_t sc = Get(s, field);
    const uint32_t dc = Get(d, field);
    uint32_t acc = dc;
    for (int j = last; j >= 1; --j) {
      const uint32_t x = ((k >> (5 - j)) & 1) != 0 ? sc : dc;
      acc = (x >> 1) + (acc >> 1);
    }
    out |= acc << field.shift;
  }
  return static_cast<uint16_t>(out);
}

}  // namespace tsumugi::test
