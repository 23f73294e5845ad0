// A small bitmap file writer for the reader's tests: any header size, depth, compression, row
// order, palette and field value, including the wrong ones; and a run-length encoder.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tsumugi::test {

/// What MakeBmp writes. Sizes and offsets left at -1 are computed.
struct BmpLayout {
  bool tag = false;  ///< "ZK" in front
  int headerSize = 40;
  int width = 4;
  int height = 2;  ///< stored as -height when topDown
  bool topDown = false;
  int bits = 24;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> palette;  ///< 0x00RRGGBB entries
  uint32_t masks[3] = {0, 0, 0};  ///< written for compression 3 (or a header of 52 bytes on)
  std::string pixels;             ///< the pixel data as stored
  int64_t offBits = -1;
};

inline void PutU16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

/// The bytes of a bitmap file as this layout describes.
inline std::string MakeBmp(const BmpLayout& s) {
  std::string header;
  const bool core = s.headerSize == 12;
  PutU32(header, static_cast<uint32_t>(s.headerSize));
  if (core) {
    PutU16(header, static_cast<uint32_t>(s.width));
    PutU16(header, static_cast<uint32_t>(s.height));
    PutU16(header, 1);
    PutU16(header, static_cast<uint32_t>(s.bits));
  } else {
    PutU32(header, static_cast<uint32_t>(s.width));
    PutU32(header, static_cast<uint32_t>(s.topDown ? -s.height : s.height));
    PutU16(header, 1);
    PutU16(header, static_cast<uint32_t>(s.bits));
    PutU32(header, s.compression);
    PutU32(header, static_cast<uint32_t>(s.pixels.size()));
    PutU32(header, 2835);
    PutU32(header, 2835);
    PutU32(header, s.colorsUsed);
    PutU32(header, 0);
    // Masks inside the header from 52 bytes on, or after a 40-byte one with bit fields.
    if (s.headerSize >= 52 || s.compression == 3) {
      for (uint32_t m : s.masks) PutU32(header, m);
    }
    while (static_cast<int>(header.size()) < s.headerSize) header.push_back('\0');
  }
  for (uint32_t c : s.palette) {
    header.push_back(static_cast<char>(c & 0xFF));
    header.push_back(static_cast<char>((c >> 8) & 0xFF));
    header.push_back(static_cast<char>((c >> 16) & 0xFF));
    if (!core) header.push_back('\0');
  }
  const uint32_t offBits =
      s.offBits >= 0 ? static_cast<uint32_t>(s.offBits) : static_cast<uint32_t>(14 + header.size());
  std::string out = s.tag ? "ZK" : "";
  out += "BM";
  PutU32(out, static_cast<uint32_t>(14 + header.size() + s.pixels.size()));
  PutU32(out, 0);
  PutU32(out, offBits);
  out += header;
  out += s.pixels;
  return out;
}

/// Uncompressed rows of palette indexes (rows given top to bottom) at 1, 4 or 8 bits, stored in
/// the order the file format has them (bottom-up unless topDown), each padded to 4 bytes.
inline std::string PackIndexes(const std::vector<std::vector<int>>& rows, int bits, bool topDown) {
  std::string out;
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    const std::vector<int>& row = rows[topDown ? i : count - 1 - i];
    std::string packed((row.size() * bits + 31) / 32 * 4, '\0');
    for (size_t x = 0; x < row.size(); ++x) {
      const size_t bit = x * bits;
      const int shift = 8 - bits - static_cast<int>(bit % 8);
      packed[bit / 8] = static_cast<char>(packed[bit / 8] | (row[x] << shift));
    }
    out += packed;
  }
  return out;
}

/// Run-length data (RLE8 or RLE4) of rows given top to bottom: repeated values as encoded runs,
/// other stretches as absolute runs (at least 3 pixels), an end of line after each row and an
/// end of bitmap at the end.
inline std::string EncodeRle(const std::vector<std::vector<int>>& rows, bool rle4) {
  std::string out;
  auto byte = [&](int v) { out.push_back(static_cast<char>(v)); };
  for (size_t r = rows.size(); r-- > 0;) {
    const std::vector<int>& row = rows[r];
    size_t x = 0;
    while (x < row.size()) {
      // An encoded run: pixels that repeat (RLE4: that alternate between two values).
      size_t n = 1;
      while (x + n < row.size() && n < 255 && row[x + n] == row[x + (rle4 ? n % 2 : 0)]) ++n;
      if (n >= 3 || row.size() - x < 3) {
        byte(static_cast<int>(n));
        byte(rle4 ? (row[x] << 4) | (n > 1 ? row[x + 1] : 0) : row[x]);
        x += n;
        continue;
      }
      // An absolute run of the next pixels up to 8.
      const size_t take = std::min<size_t>(row.size() - x, 8);
      byte(0);
      byte(static_cast<int>(take));
      std::string data;
      for (size_t i = 0; i < take; ++i) {
        if (rle4) {
          if (i % 2 == 0) {
            data.push_back(static_cast<char>(row[x + i] << 4));
          } else {
            data.back() = static_cast<char>(data.back() | row[x + i]);
          }
        } else {
          data.push_back(static_cast<char>(row[x + i]));
        }
      }
      if (data.size() % 2 != 0) data.push_back('\0');
      out += data;
      x += take;
    }
    byte(0);
    byte(0);
  }
  byte(0);
  byte(1);
  return out;
}

}  // namespace tsumugi::test
