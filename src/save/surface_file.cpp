// Surface files: the header, the channel conversion of the display format and the streamed
// row-by-row write and read, one reused row buffer each way.
#include "save/surface_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/pixels.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"

namespace tsumugi {

namespace {

// Eleven two-byte Shift-JIS characters give the 22 bytes that MakeHeader writes and DecodeRows
// compares. The assert stops the build when the text changes length, because the fields behind it
// sit at fixed offsets.
constexpr std::string_view kSignature = u8"ツムギマルコサーフェス"_sj;
static_assert(kSignature.size() == kSurfaceSignatureBytes);

// Bits above the low 16 are dropped, which PutLe32 relies on when it passes the full value for the
// lower half.
void PutLe16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

void PutLe32(uint8_t* at, uint32_t v) {
  PutLe16(at, v);
  PutLe16(at + 2, v >> 16);
}

uint32_t Le16(const uint8_t* at) { return at[0] | (uint32_t{at[1]} << 8); }

// All fields are little-endian whatever the machine. Width and height get 16 bits each, so they
// reach 65535 at most. For 640 x 480 the last field is 640 * 480 * 3 = 921600, stored as 00 10 0E
// 00.
void MakeHeader(int width, int height, uint8_t* header) {
  std::memcpy(header, kSignature.data(), kSurfaceSignatureBytes);
  PutLe16(header + 22, 1);
  PutLe16(header + 24, static_cast<uint32_t>(width));
  PutLe16(header + 26, static_cast<uint32_t>(height));
  PutLe32(header + 28, static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 3);
}

struct RowFormat {
  ChannelShift red;
  ChannelShift green;
  ChannelShift blue;
};

RowFormat RowFormatOf(const PixelFormat& format) {
  return {ChannelShiftOf(format.RedMask), ChannelShiftOf(format.GreenMask),
          ChannelShiftOf(format.BlueMask)};
}

// With a 5-6-5 format, full red 0xF800 has right 8 and left 0 and gives 248; full blue 0x001F has
// right 0 and left 3 and also gives 248. The low bits stay 0 rather than being filled up.
uint8_t ToByte(uint32_t pixel, const ChannelShift& c) {
  return static_cast<uint8_t>(((pixel & c.mask) >> c.right) << c.left);
}

// Undoes ToByte in reverse order, so a channel written and read in the same format comes back bit
// for bit. The final mask cuts off byte bits the channel has no room for: red 255 becomes 0xFF00,
// then 0xF800.
uint32_t FromByte(uint8_t byte, const ChannelShift& c) {
  return ((uint32_t{byte} >> c.left) << c.right) & c.mask;
}

// The write's settings for the display format, once per file.
struct WriteSetup {
  PixelFormat format;
  uint16_t maskPixel;
  uint8_t maskRgb[3];
};

WriteSetup CurrentWriteSetup() {
  WriteSetup s;
  s.format = DisplayPixelFormat();
  s.maskPixel = MaskPixel();
  const Rgb& mask = MaskColor();
  s.maskRgb[0] = static_cast<uint8_t>(mask.r);
  s.maskRgb[1] = static_cast<uint8_t>(mask.g);
  s.maskRgb[2] = static_cast<uint8_t>(mask.b);
  return s;
}

// Reads the header and the rows through read(buffer, bytes) -> bool (false: the input ended
// before that many bytes).
template <typename Read>
int DecodeRows(platform::Surface& surface, Read&& read) {
  // Only the signature, width and height are checked; the 1 and the size field are passed over.
  uint8_t header[kSurfaceHeaderBytes];
  if (!read(header, kSurfaceHeaderBytes)) return kSurfaceShort;
  if (std::memcmp(header, kSignature.data(), kSurfaceSignatureBytes) != 0) {
    return kSurfaceWrongSignature;
  }
  const int fileWidth = static_cast<int>(Le16(header + 24));
  const int fileHeight = static_cast<int>(Le16(header + 26));
  if (fileWidth == 0 || fileHeight == 0) return kSurfaceEmpty;
  // The smaller size wins on each axis, so surface.Row is never asked for a row outside the
  // surface, and file rows beyond it are not read.
  const int rows = std::min(fileHeight, surface.Height());
  const int columns = std::min(fileWidth, surface.Width());
  const PixelFormat& format = DisplayPixelFormat();
  // Holds a full file row even when fewer columns are used, so that the next read starts at the
  // next row. An 800-pixel file row takes 2400 bytes, of which a 640-pixel surface converts the
  // first 1920.
  std::vector<uint8_t> row(static_cast<size_t>(fileWidth) * 3);
  for (int y = 0; y < rows; ++y) {
    // Rows converted before the input ended stay in the surface, so a failed read can leave it
    // partly overwritten.
    if (!read(row.data(), row.size())) return kSurfaceShort;
    RgbRowToPixels(row.data(), columns, format, surface.Row(y));
  }
  return 0;
}

}  // namespace

std::string_view SurfaceSignature() { return kSignature; }

ChannelShift ChannelShiftOf(uint32_t mask) {
  ChannelShift c;
  c.mask = mask;
  // A channel without bits keeps both shifts at 0 and converts to 0. Going on would hang in the
  // second loop, since doubling 0 never reaches 128.
  if (mask == 0) return c;
  uint32_t m = mask;
  while (m > 255) {
    m >>= 1;
    ++c.right;
  }
  while (m < 128) {
    m <<= 1;
    ++c.left;
  }
  return c;
}

void PixelsToRgbRow(const uint16_t* pixels, int count, const PixelFormat& format,
                    bool keepMaskExact, uint16_t maskPixel, const uint8_t maskRgb[3],
                    uint8_t* out) {
  const RowFormat f = RowFormatOf(format);
  for (int x = 0; x < count; ++x) {
    const uint16_t p = pixels[x];
    uint8_t* o = out + static_cast<size_t>(x) * 3;
    // The mask colour bypasses the shifts, which would round it: a component of 255 in a 5-bit
    // channel would be written as 248.
    if (keepMaskExact && p == maskPixel) {
      o[0] = maskRgb[0];
      o[1] = maskRgb[1];
      o[2] = maskRgb[2];
      continue;
    }
    o[0] = ToByte(p, f.red);
    o[1] = ToByte(p, f.green);
    o[2] = ToByte(p, f.blue);
  }
}

void RgbRowToPixels(const uint8_t* rgb, int count, const PixelFormat& format, uint16_t* out) {
  const RowFormat f = RowFormatOf(format);
  for (int x = 0; x < count; ++x) {
    const uint8_t* i = rgb + static_cast<size_t>(x) * 3;
    out[x] = static_cast<uint16_t>(FromByte(i[0], f.red) | FromByte(i[1], f.green) |
                                   FromByte(i[2], f.blue));
  }
}

std::string EncodeSurfaceFile(const platform::Surface& surface) {
  const WriteSetup s = CurrentWriteSetup();
  const int w = surface.Width();
  const int h = surface.Height();
  // The cast comes first so that the whole product is computed in size_t and not in int.
  std::string bytes(kSurfaceHeaderBytes + static_cast<size_t>(w) * h * 3, '\0');
  auto* out = reinterpret_cast<uint8_t*>(bytes.data());
  MakeHeader(w, h, out);
  for (int y = 0; y < h; ++y) {
    PixelsToRgbRow(surface.Row(y), w, s.format, true, s.maskPixel, s.maskRgb,
                   out + kSurfaceHeaderBytes + static_cast<size_t>(y) * w * 3);
  }
  return bytes;
}

int DecodeSurfaceFile(platform::Surface& surface, std::string_view bytes) {
  size_t at = 0;
  return DecodeRows(surface, [&](uint8_t* buffer, size_t n) {
    // The position never passes the end, so this subtraction cannot wrap around; comparing the
    // remainder also avoids an overflow of at + n.
    if (bytes.size() - at < n) return false;
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    return true;
  });
}

int WriteSurfaceFile(const platform::Surface& surface, const std::string& fileName, bool durable) {
  std::string path;
  if (!platform::ResolveGamePathForWrite(fileName, path)) return EACCES;
  std::unique_ptr<platform::FileReplacement> file = platform::FileReplacement::Begin(path);
  // A failure must not look like success, so an errno of 0 is reported as EIO.
  if (file == nullptr) return errno != 0 ? errno : EIO;
  const WriteSetup s = CurrentWriteSetup();
  const int w = surface.Width();
  uint8_t header[kSurfaceHeaderBytes];
  MakeHeader(w, surface.Height(), header);
  std::FILE* out = file->Stream();
  if (std::fwrite(header, 1, sizeof header, out) != sizeof header) {
    // Each failed write abandons the replacement before returning, so Commit is reached only when
    // the header and all rows were accepted.
    file->Abandon();
    return EIO;
  }
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < surface.Height(); ++y) {
    PixelsToRgbRow(surface.Row(y), w, s.format, true, s.maskPixel, s.maskRgb, row.data());
    if (std::fwrite(row.data(), 1, row.size(), out) != row.size()) {
      file->Abandon();
      return EIO;
    }
  }
  if (!file->Commit(durable)) return errno != 0 ? errno : EIO;
  // Comes after the commit, since the replacement may have added a name the cached listing lacks.
  platform::InvalidateListingCache();
  return 0;
}

int ReadSurfaceFile(platform::Surface& surface, const std::string& fileName) {
  std::FILE* in = platform::OpenRegularFile(platform::ResolveGamePath(fileName));
  if (in == nullptr) return kSurfaceCannotOpen;
  // A read error and an early end both give fewer than n bytes, so both come out as kSurfaceShort.
  const int result = DecodeRows(
      surface, [&](uint8_t* buffer, size_t n) { return std::fread(buffer, 1, n, in) == n; });
  std::fclose(in);
  return result;
}

}  // namespace tsumugi
