// JPEG decoding into surfaces and bitmaps through the platform's decoder. The decoder hands
// over rows; the sinks here check the picture (size, colour space), pick the row form and turn
// rows into display pixels. Every channel keeps its top bits: the display's own RgbToPixel
// does the same, so a JPEG and a bitmap of the same colours look alike.
#include "gfx/jpeg_decode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "base/pixel_format.h"
#include "gfx/picture_limits.h"
#include "platform/files.h"
#include "platform/jpeg_decoder.h"
#include "platform/platform.h"

namespace tsumugi {

namespace {

// The halving count of a channel: how often 255 must be halved (integer) until it is not above
// the channel's maximum, 3 for a 5-bit channel and 2 for a 6-bit one. A sample shifted right by
// it keeps the channel's top bits.
int HalvingCount(uint32_t max) {
  int count = 0;
  for (uint32_t v = 255; v > max; v >>= 1) ++count;
  return count;
}

// What both sinks share: the picture checks and the conversion of one row.
class ConvertingSink : public platform::JpegRowSink {
 public:
  explicit ConvertingSink(JpegRowPath path) : mPath(path) {}

  /// The text the sink stopped the decode with, or nullptr.
  const char* Text() const { return mText; }

 protected:
  // Checks the picture and chooses the row form; false (with mText set) refuses it.
  bool Accept(const platform::JpegHeader& header, platform::JpegRowFormat& format) {
    if (header.colorSpace == platform::JpegColorSpace::kOther ||
        !PictureSizeAllowed(header.width, header.height)) {
      mText = kJpegUnsupportedText;
      return false;
    }
    mWidth = header.width;
    mGray = header.colorSpace == platform::JpegColorSpace::kGray;
    mFormat = DisplayRowFormat();
    mRgbx = !mGray && mPath == JpegRowPath::kRgbx;
    format = mRgbx ? platform::JpegRowFormat::kRgbx : platform::JpegRowFormat::kSamples;
    if (mGray) BuildGrayTable(mFormat, mGrayTable);
    return true;
  }

  // Converts the first count pixels of a decoded row.
  void Convert(const uint8_t* row, int count, uint16_t* out) const {
    if (mRgbx) {
      ConvertRgbxRow(row, count, mFormat, out);
    } else if (mGray) {
      ConvertGrayRow(row, count, mGrayTable, out);
    } else {
      ConvertRgbRow(row, count, mFormat, out);
    }
  }

  const char* mText = nullptr;
  int mWidth = 0;

 private:
  JpegRowPath mPath;
  bool mRgbx = false;
  bool mGray = false;
  RowFormat mFormat;
  uint16_t mGrayTable[256] = {};
};

class SurfaceSink : public ConvertingSink {
 public:
  SurfaceSink(platform::Surface& surface, JpegRowPath path)
      : ConvertingSink(path), mSurface(surface) {}

  bool Begin(const platform::JpegHeader& header, platform::JpegRowFormat& format) override {
    // Our surfaces always lock; one without pixels is the only one that cannot.
    if (mSurface.Width() <= 0 || mSurface.Height() <= 0) {
      mText = kJpegSurfaceLockedText;
      return false;
    }
    return Accept(header, format);
  }

  bool Row(int y, const uint8_t* row) override {
    if (y >= mSurface.Height()) return false;
    Convert(row, std::min(mWidth, mSurface.Width()), mSurface.Row(y));
    // Rows below the surface would be dropped: stop after its last one.
    return y + 1 < mSurface.Height();
  }

 private:
  platform::Surface& mSurface;
};

class BitmapSink : public ConvertingSink {
 public:
  explicit BitmapSink(JpegRowPath path) : ConvertingSink(path) {}

  bool Begin(const platform::JpegHeader& header, platform::JpegRowFormat& format) override {
    if (!Accept(header, format)) return false;
    mBitmap = platform::CreateSurface(header.width, header.height);
    if (mBitmap == nullptr) {
      mText = kJpegUnsupportedText;
      return false;
    }
    return true;
  }

  bool Row(int y, const uint8_t* row) override {
    if (y >= mBitmap->Height()) return false;
    Convert(row, mWidth, mBitmap->Row(y));
    return true;
  }

  std::unique_ptr<platform::Surface> mBitmap;
};

// The text of a finished decode: the sink's refusal, a fault, warnings, or nothing.
const char* ResultText(const ConvertingSink& sink, const platform::JpegOutcome& outcome,
                       std::string* detail) {
  if (sink.Text() != nullptr) return sink.Text();
  if (outcome.status == platform::JpegStatus::kBroken) {
    if (detail != nullptr) *detail = outcome.message;
    return kJpegBrokenText;
  }
  if (outcome.warnings > 0) return kJpegWarningText;
  return nullptr;
}

}  // namespace

bool JpegLoadFailed(const char* text) {
  return text != nullptr && std::strcmp(text, kJpegWarningText) != 0;
}

RowFormat RowFormatOf(const PixelFormat& format) {
  RowFormat row;
  row.redShift = format.RedShift;
  row.greenShift = format.GreenShift;
  row.blueShift = format.BlueShift;
  row.redDrop = HalvingCount(format.RedMax);
  row.greenDrop = HalvingCount(format.GreenMax);
  row.blueDrop = HalvingCount(format.BlueMax);
  return row;
}

RowFormat DisplayRowFormat() { return RowFormatOf(DisplayPixelFormat()); }

void ConvertRgbRow(const uint8_t* samples, int count, const RowFormat& format, uint16_t* out) {
  for (int x = 0; x < count; ++x) {
    const uint32_t r = samples[3 * x];
    const uint32_t g = samples[3 * x + 1];
    const uint32_t b = samples[3 * x + 2];
    out[x] = static_cast<uint16_t>(((r >> format.redDrop) << format.redShift) |
                                   ((g >> format.greenDrop) << format.greenShift) |
                                   ((b >> format.blueDrop) << format.blueShift));
  }
}

void ConvertRgbxRow(const uint8_t* samples, int count, const RowFormat& format, uint16_t* out) {
  const RowFormat k565;
  if (std::endian::native == std::endian::little && format.redShift == k565.redShift &&
      format.greenShift == k565.greenShift && format.blueShift == k565.blueShift &&
      format.redDrop == k565.redDrop && format.greenDrop == k565.greenDrop &&
      format.blueDrop == k565.blueDrop) {
    // 5-6-5 with fixed shifts on whole words (R in the low byte), which the compiler turns into
    // vector code: the row costs little next to decoding it.
    for (int x = 0; x < count; ++x) {
      uint32_t p;
      std::memcpy(&p, samples + 4 * x, sizeof p);
      out[x] =
          static_cast<uint16_t>(((p << 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 19) & 0x1F));
    }
    return;
  }
  for (int x = 0; x < count; ++x) {
    const uint32_t r = samples[4 * x];
    const uint32_t g = samples[4 * x + 1];
    const uint32_t b = samples[4 * x + 2];
    out[x] = static_cast<uint16_t>(((r >> format.redDrop) << format.redShift) |
                                   ((g >> format.greenDrop) << format.greenShift) |
                                   ((b >> format.blueDrop) << format.blueShift));
  }
}

void BuildGrayTable(const RowFormat& format, uint16_t* grayTable) {
  for (uint32_t i = 0; i < 256; ++i) {
    grayTable[i] = static_cast<uint16_t>(((i >> format.redDrop) << format.redShift) |
                                         ((i >> format.greenDrop) << format.greenShift) |
                                         ((i >> format.blueDrop) << format.blueShift));
  }
}

void ConvertGrayRow(const uint8_t* samples, int count, const uint16_t* grayTable, uint16_t* out) {
  for (int x = 0; x < count; ++x) out[x] = grayTable[samples[x]];
}

const char* DecodeJpegBytesToSurface(const uint8_t* data, size_t size, platform::Surface& surface,
                                     JpegRowPath path, std::string* detail) {
  SurfaceSink sink(surface, path);
  const platform::JpegOutcome outcome = platform::Plat().jpeg->Decode(data, size, sink);
  return ResultText(sink, outcome, detail);
}

const char* DecodeJpegToSurface(const char* fileName, platform::Surface& surface,
                                std::string* detail) {
  std::string bytes;
  if (fileName == nullptr || !platform::ReadGameFileBytes(fileName, bytes)) {
    return kJpegOpenFailedText;
  }
  return DecodeJpegBytesToSurface(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                  surface, JpegRowPath::kRgbx, detail);
}

std::unique_ptr<platform::Surface> DecodeJpegBytesToBitmap(const uint8_t* data, size_t size,
                                                           const char*& errorText, JpegRowPath path,
                                                           std::string* detail) {
  BitmapSink sink(path);
  const platform::JpegOutcome outcome = platform::Plat().jpeg->Decode(data, size, sink);
  errorText = ResultText(sink, outcome, detail);
  if (JpegLoadFailed(errorText)) return nullptr;
  return std::move(sink.mBitmap);
}

std::unique_ptr<platform::Surface> DecodeJpegToBitmap(const char* fileName, const char*& errorText,
                                                      std::string* detail) {
  std::string bytes;
  if (fileName == nullptr || !platform::ReadGameFileBytes(fileName, bytes)) {
    errorText = kJpegOpenFailedText;
    return nullptr;
  }
  return DecodeJpegBytesToBitmap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 errorText, JpegRowPath::kRgbx, detail);
}

}  // namespace tsumugi
