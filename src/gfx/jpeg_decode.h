// JPEG pictures into a surface or into a new bitmap: the glue around the platform's decoder
// (the row converters, the size and colour-space checks) and the loaders' error texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/pixel_format.h"
#include "platform/sjis_literal.h"
#include "platform/surface.h"

namespace tsumugi {

/// The file cannot be opened.
inline constexpr const char* kJpegOpenFailedText = u8"ファイルが開けませんでした。"_sj;
/// The output colour space is neither grey nor RGB (also: a picture too large to load).
inline constexpr const char* kJpegUnsupportedText =
    u8"ツムギマルコではこのJPEGファイルの形式を扱えません"_sj;
/// The target surface cannot be locked (surface decoding only).
inline constexpr const char* kJpegSurfaceLockedText =
    u8"サーフェスがロックされています。ツムギマルコの製作者に連絡して下さい。"_sj;
/// The decoder warned about corrupt but decodable data; the picture is still delivered.
inline constexpr const char* kJpegWarningText = u8"JPEG の形式が一部不正ですが続行します。"_sj;
/// The decoder could not go on (not a JPEG, or fatally corrupt): nothing is delivered.
inline constexpr const char* kJpegBrokenText = u8"JPEG の形式が不正なため読み込めませんでした。"_sj;

/// True for the texts after which no picture was delivered (all but kJpegWarningText).
bool JpegLoadFailed(const char* text);

/// The rows colour pictures are decoded to (grey ones are always one sample a pixel).
enum class JpegRowPath {
  kRgbx,  ///< four bytes a pixel, through ConvertRgbxRow (the faster)
  kRgb,   ///< three samples a pixel, through ConvertRgbRow
};

/// Where each channel of the display format sits and how many of its 8 bits it keeps.
struct RowFormat {
  int redShift = 11;
  int greenShift = 5;
  int blueShift = 0;
  int redDrop = 3;  ///< the channel's halving count: 8 minus the width of its field
  int greenDrop = 2;
  int blueDrop = 3;
};

/// The row format of a pixel format: each channel keeps its top bits (a 5-bit channel drops
/// 3 of 8, a 6-bit one 2).
RowFormat RowFormatOf(const PixelFormat& format);

/// The row format of the display's pixel format.
RowFormat DisplayRowFormat();

/// Direct converter: count pixels of R G B samples; each channel keeps its top bits.
void ConvertRgbRow(const uint8_t* samples, int count, const RowFormat& format, uint16_t* out);

/// The same over four bytes a pixel (R, G, B, unused).
void ConvertRgbxRow(const uint8_t* samples, int count, const RowFormat& format, uint16_t* out);

/// Table converter: count grey samples through a 256-entry table of grey pixels.
void ConvertGrayRow(const uint8_t* samples, int count, const uint16_t* grayTable, uint16_t* out);

/// Fills the table converter's 256 grey pixels of the format.
void BuildGrayTable(const RowFormat& format, uint16_t* grayTable);

/// Decodes a JPEG game file into the surface: row r of the picture into row r, at most the
/// surface's width from the left edge; decoding stops after the surface's last row. Returns
/// nullptr or one of the texts above. On kJpegBrokenText the rows before the fault are
/// drawn; detail (when given) gets the decoder's reason.
const char* DecodeJpegToSurface(const char* fileName, platform::Surface& surface,
                                std::string* detail = nullptr);

/// The same over bytes in memory (fuzz targets, benchmarks).
const char* DecodeJpegBytesToSurface(const uint8_t* data, size_t size, platform::Surface& surface,
                                     JpegRowPath path = JpegRowPath::kRgbx,
                                     std::string* detail = nullptr);

/// Decodes a JPEG game file into a new 5-6-5 bitmap of the picture's size. errorText gets
/// nullptr or a text; the bitmap is nullptr when JpegLoadFailed (errorText).
std::unique_ptr<platform::Surface> DecodeJpegToBitmap(const char* fileName, const char*& errorText,
                                                      std::string* detail = nullptr);

/// The same over bytes in memory.
std::unique_ptr<platform::Surface> DecodeJpegBytesToBitmap(const uint8_t* data, size_t size,
                                                           const char*& errorText,
                                                           JpegRowPath path = JpegRowPath::kRgbx,
                                                           std::string* detail = nullptr);

}  // namespace tsumugi
