// The Windows bitmap reader. Every field of a file is checked before it is used: sizes and
// offsets are taken as 64-bit values and compared with what the buffer holds, pixel data that
// ends early reads as zeros, and the run-length decoder consumes at least two bytes a step and
// writes only inside the picture, so any bytes give a picture or none, in bounded time.
#include "gfx/bmp_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "base/pixel_format.h"
#include "gfx/picture_limits.h"

namespace tsumugi {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;

enum Compression : uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
};

uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// The 8-bit value of a channel held in `bits` bits: wider channels keep their top 8 bits,
// narrower ones repeat their bits downwards (5-bit 31 is 255, 16 is 132), as bit-field
// pictures are widened by the system's own conversion.
int Widen(uint32_t value, int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return static_cast<int>((value >> (bits - 8)) & 0xFF);
  uint32_t v = value << (8 - bits);
  for (int filled = bits; filled < 8; filled *= 2) v |= v >> filled;
  return static_cast<int>(v & 0xFF);
}

// One channel of a bit-field pixel: where its mask starts and how many bits it spans.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = __builtin_ctz(m);
    bits = 32 - __builtin_clz(m >> shift);
  }
  int Value(uint32_t pixel) const { return Widen((pixel & mask) >> shift, bits); }
};

// The display pixel of 8-bit channels is the OR of one pixel per channel (RgbToPixel aligns
// each channel to its mask on its own), so three tables give any colour.
struct ChannelTables {
  std::array<uint16_t, 256> red;
  std::array<uint16_t, 256> green;
  std::array<uint16_t, 256> blue;

  ChannelTables() {
    for (int i = 0; i < 256; ++i) {
      red[i] = RgbToPixel(i, 0, 0);
      green[i] = RgbToPixel(0, i, 0);
      blue[i] = RgbToPixel(0, 0, i);
    }
  }
  uint16_t Pixel(int r, int g, int b) const { return red[r] | green[g] | blue[b]; }
};

// What the headers say, checked.
struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kRgb;
  uint32_t masks[3] = {};
  // The colours of palette indexes 0..255 (black past the palette).
  std::array<uint16_t, 256> palette{};
  const uint8_t* pixels = nullptr;
  size_t pixelBytes = 0;
};

bool DepthAllowed(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool CompressionAllowed(uint32_t compression, int bits) {
  switch (compression) {
    case kRgb:
      return true;
    case kRle8:
      return bits == 8;
    case kRle4:
      return bits == 4;
    case kBitFields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

// Reads and checks the headers and the palette of the file at p[0, n) (after any tag).
bool ReadLayout(const uint8_t* p, size_t n, const ChannelTables& tables, BmpLayout& out) {
  if (n < kFileHeaderSize + 4 || p[0] != 'B' || p[1] != 'M') return false;
  const uint64_t offBits = U32(p + 10);
  const uint32_t headerSize = U32(p + 14);
  if (headerSize != kCoreHeaderSize && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
      headerSize != 108 && headerSize != 124) {
    return false;
  }
  if (kFileHeaderSize + headerSize > n) return false;
  const uint8_t* h = p + kFileHeaderSize;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t colorsUsed = 0;
  size_t entrySize = 4;
  uint64_t paletteStart = kFileHeaderSize + headerSize;
  if (headerSize == kCoreHeaderSize) {
    width = U16(h + 4);
    height = U16(h + 6);
    out.bits = static_cast<int>(U16(h + 10));
    out.compression = kRgb;
    entrySize = 3;
  } else {
    width = I32(h + 4);
    height = I32(h + 8);
    out.bits = static_cast<int>(U16(h + 14));
    out.compression = U32(h + 16);
    colorsUsed = U32(h + 32);
  }
  if (height < 0) {
    out.topDown = true;
    height = -height;
  }
  if (!PictureSizeAllowed(width, height)) return false;
  if (!DepthAllowed(out.bits) || !CompressionAllowed(out.compression, out.bits)) return false;
  const bool runLength = out.compression == kRle8 || out.compression == kRle4;
  if (runLength && out.topDown) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);

  // Channel masks: bit fields name them, in the header from 52 bytes on or in the three
  // words after a 40-byte header; otherwise 5-5-5 and 8-8-8.
  if (out.compression == kBitFields) {
    const uint8_t* m = h + 40;
    if (headerSize == 40) {
      if (paletteStart + 12 > n) return false;
      paletteStart += 12;
    }
    out.masks[0] = U32(m);
    out.masks[1] = U32(m + 4);
    out.masks[2] = U32(m + 8);
  } else if (out.bits == 16) {
    out.masks[0] = 0x7C00;
    out.masks[1] = 0x03E0;
    out.masks[2] = 0x001F;
  } else if (out.bits == 32) {
    out.masks[0] = 0x00FF0000;
    out.masks[1] = 0x0000FF00;
    out.masks[2] = 0x000000FF;
  }

  if (offBits < kFileHeaderSize + headerSize || offBits >= n) return false;

  // The palette: as many entries as the header asks for (all the depth allows when it says 0
  // or more), but none that the pixel data begins inside: a writer that left colorsUsed at 0
  // and wrote a shorter palette gets black for the indexes it did not write.
  out.palette.fill(tables.Pixel(0, 0, 0));
  if (out.bits <= 8) {
    const uint64_t most = uint64_t{1} << out.bits;
    uint64_t count = (colorsUsed != 0 && colorsUsed < most) ? colorsUsed : most;
    if (offBits > paletteStart) {
      count = std::min<uint64_t>(count, (offBits - paletteStart) / entrySize);
    } else {
      count = 0;
    }
    if (paletteStart + count * entrySize > n) return false;
    for (uint64_t i = 0; i < count; ++i) {
      const uint8_t* e = p + paletteStart + i * entrySize;
      out.palette[i] = tables.Pixel(e[2], e[1], e[0]);
    }
  }
  out.pixels = p + offBits;
  out.pixelBytes = n - offBits;
  return true;
}

// Converts one uncompressed file row (stride bytes, zero-padded if the file ended) into
// display pixels.
void ConvertRow(const BmpLayout& layout, const ChannelTables& tables, const Channel* channels,
                const uint8_t* row, uint16_t* out) {
  const int width = layout.width;
  switch (layout.bits) {
    case 1:
      for (int x = 0; x < width; ++x) out[x] = layout.palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      for (int x = 0; x < width; ++x) {
        out[x] = layout.palette[(row[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0x0F];
      }
      break;
    case 8:
      for (int x = 0; x < width; ++x) out[x] = layout.palette[row[x]];
      break;
    case 16:
      for (int x = 0; x < width; ++x) {
        const uint32_t v = U16(row + 2 * x);
        out[x] = tables.Pixel(channels[0].Value(v), channels[1].Value(v), channels[2].Value(v));
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x) {
        const uint8_t* s = row + 3 * x;
        out[x] = tables.Pixel(s[2], s[1], s[0]);
      }
      break;
    case 32:
      if (layout.compression == kRgb) {
        for (int x = 0; x < width; ++x) {
          const uint8_t* s = row + 4 * x;
          out[x] = tables.Pixel(s[2], s[1], s[0]);
        }
      } else {
        for (int x = 0; x < width; ++x) {
          const uint32_t v = U32(row + 4 * x);
          out[x] = tables.Pixel(channels[0].Value(v), channels[1].Value(v), channels[2].Value(v));
        }
      }
      break;
    default:
      break;
  }
}

void ReadUncompressed(const BmpLayout& layout, const ChannelTables& tables,
                      platform::Surface& surface) {
  const Channel channels[3] = {Channel(layout.masks[0]), Channel(layout.masks[1]),
                               Channel(layout.masks[2])};
  const size_t stride = ((static_cast<size_t>(layout.bits) * layout.width + 31) / 32) * 4;
  std::vector<uint8_t> padded;
  for (int y = 0; y < layout.height; ++y) {
    const int fileRow = layout.topDown ? y : layout.height - 1 - y;
    const size_t start = static_cast<size_t>(fileRow) * stride;
    const uint8_t* row = layout.pixels + start;
    if (start >= layout.pixelBytes || layout.pixelBytes - start < stride) {
      // The file ends inside or before this row: what is missing reads as zeros.
      padded.assign(stride, 0);
      if (start < layout.pixelBytes) {
        std::memcpy(padded.data(), layout.pixels + start, layout.pixelBytes - start);
      }
      row = padded.data();
    }
    ConvertRow(layout, tables, channels, row, surface.Row(y));
  }
}

// Run-length data (Windows RLE8 and RLE4), rows bottom-up in file order. Pixels that runs,
// escapes or the end of the data skip keep palette index 0, which the surface is filled with
// first. Runs past a row's end are cut off there; a delta or end of line past the last row
// ends the picture.
void ReadRunLength(const BmpLayout& layout, platform::Surface& surface) {
  const bool rle4 = layout.compression == kRle4;
  const int width = layout.width;
  const int height = layout.height;
  surface.FillAll(layout.palette[0]);
  const uint8_t* data = layout.pixels;
  const size_t size = layout.pixelBytes;
  size_t at = 0;
  int x = 0;
  int y = 0;  // file row, 0 = bottom
  const auto& palette = layout.palette;
  while (y < height && size - at >= 2) {
    const int count = data[at];
    const int value = data[at + 1];
    at += 2;
    uint16_t* row = surface.Row(height - 1 - y);
    if (count > 0) {  // encoded run: one index (RLE4: two, alternating)
      const int n = std::min(count, width - x);
      if (!rle4) {
        std::fill_n(row + x, n, palette[value]);
      } else {
        const uint16_t first = palette[value >> 4];
        const uint16_t second = palette[value & 0x0F];
        for (int i = 0; i < n; ++i) row[x + i] = (i & 1) != 0 ? second : first;
      }
      x += n;
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      if (size - at < 2) return;
      x = std::min(width, x + data[at]);
      y += data[at + 1];
      at += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const size_t available = size - at;
      const size_t bytes = rle4 ? (static_cast<size_t>(value) + 1) / 2 : value;
      const size_t padded = (bytes + 1) & ~size_t{1};
      const int present =
          static_cast<int>(std::min<size_t>(value, rle4 ? available * 2 : available));
      const int n = std::min(present, width - x);
      const uint8_t* run = data + at;
      for (int i = 0; i < n; ++i) {
        const int index = rle4 ? ((i & 1) != 0 ? run[i / 2] & 0x0F : run[i / 2] >> 4) : run[i];
        row[x + i] = palette[index];
      }
      x += n;
      if (present < value || available < padded) return;  // the data ends inside the run
      at += padded;
    }
  }
}

}  // namespace

std::unique_ptr<platform::Surface> ReadBmp(const uint8_t* data, size_t size) {
  if (data == nullptr) return nullptr;
  // Stored bitmaps carry a two-byte tag in front of the file.
  if (size >= 2 && data[0] == 'Z' && data[1] == 'K') {
    data += 2;
    size -= 2;
  }
  // Built for each picture: RgbToPixel follows the display's format, read at start-up.
  const ChannelTables tables;
  BmpLayout layout;
  if (!ReadLayout(data, size, tables, layout)) return nullptr;
  std::unique_ptr<platform::Surface> surface = platform::CreateSurface(layout.width, layout.height);
  if (surface == nullptr) return nullptr;
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    ReadRunLength(layout, *surface);
  } else {
    ReadUncompressed(layout, tables, *surface);
  }
  return surface;
}

}  // namespace tsumugi
