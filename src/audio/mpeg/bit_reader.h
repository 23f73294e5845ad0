// A big-endian bit reader over a byte range; bits past the end of the range read as zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tsumugi::mpeg {

/// Reads bit fields most significant bit first. At least 32 bits can be peeked after Refill.
class BitReader {
 public:
  /// Starts reading at bit `bitOffset` of the `size` bytes at `data`.
  BitReader(const uint8_t* data, size_t size, size_t bitOffset = 0) : mData(data), mSize(size) {
    mIndex = bitOffset >> 3;
    Refill();
    Skip(static_cast<int>(bitOffset & 7));
  }

  /// Tops the cache up to at least 57 bits.
  inline void Refill() {
    if (mBits > 56) return;
    if (mIndex + 8 <= mSize) {
      uint64_t v;
      std::memcpy(&v, mData + mIndex, 8);
      v = __builtin_bswap64(v);
      // The bits below mBits that this load also sets are the true following bits, so a
      // later load that covers them again ORs in the same values.
      mCache |= v >> mBits;
      int take = (63 - mBits) >> 3;
      mIndex += static_cast<size_t>(take);
      mBits += take * 8;
      return;
    }
    while (mBits <= 56) {
      uint64_t b = mIndex < mSize ? mData[mIndex] : 0;
      mCache |= b << (56 - mBits);
      ++mIndex;
      mBits += 8;
    }
  }

  /// The next n bits (1..32) without consuming them; call Refill first.
  inline uint32_t Peek(int n) const { return static_cast<uint32_t>(mCache >> (64 - n)); }

  /// Consumes n bits (0..32) of the cache.
  inline void Skip(int n) {
    mCache <<= n;
    mBits -= n;
  }

  /// Reads n bits (0..32).
  inline uint32_t Read(int n) {
    if (n == 0) return 0;
    Refill();
    uint32_t v = Peek(n);
    Skip(n);
    return v;
  }

  /// Bits consumed since the start of the byte range.
  size_t Position() const { return mIndex * 8 - static_cast<size_t>(mBits); }

 private:
  const uint8_t* mData;
  size_t mSize;
  size_t mIndex = 0;
  uint64_t mCache = 0;
  int mBits = 0;
};

}  // namespace tsumugi::mpeg
