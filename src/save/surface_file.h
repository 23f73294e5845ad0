// The surface file of a snapshot: a layer's pixels as 8-bit red, green and blue behind a
// 32-byte header, converted from and to the display's pixel format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/pixel_format.h"
#include "platform/surface.h"

namespace tsumugi {

/// Bytes of the header: the 22-byte signature, a 1, width, height and the pixel-data size.
inline constexpr size_t kSurfaceHeaderBytes = 32;
/// Bytes of the signature at the start of the header.
inline constexpr size_t kSurfaceSignatureBytes = 22;
/// The signature (Shift-JIS, no terminator).
std::string_view SurfaceSignature();

/// ReadSurfaceFile's results besides 0 and the platform's error numbers.
inline constexpr int kSurfaceWrongSignature = -1;
inline constexpr int kSurfaceCannotOpen = 2;  ///< no such file, or not a regular file
inline constexpr int kSurfaceShort = 5;       ///< the header or a row ends early
inline constexpr int kSurfaceEmpty = 22;      ///< the header gives no pixels (width or height 0)

/// How one channel of a pixel format moves into a byte: the byte is ((pixel & mask) >> right)
/// << left, so that the channel's highest bit lands on bit 7.
struct ChannelShift {
  uint32_t mask = 0;
  int right = 0;
  int left = 0;
};

/// The shifts of one channel mask.
ChannelShift ChannelShiftOf(uint32_t mask);

/// Converts one row of 16-bit pixels into red, green, blue bytes (3 per pixel). With
/// keepMaskExact, pixels equal to maskPixel become the exact maskRgb bytes.
void PixelsToRgbRow(const uint16_t* pixels, int count, const PixelFormat& format,
                    bool keepMaskExact, uint16_t maskPixel, const uint8_t maskRgb[3], uint8_t* out);
/// Converts red, green, blue bytes back into 16-bit pixels of the format.
void RgbRowToPixels(const uint8_t* rgb, int count, const PixelFormat& format, uint16_t* out);

/// The whole surface file of a surface in the display format, as bytes (the mask colour kept
/// exact).
std::string EncodeSurfaceFile(const platform::Surface& surface);
/// Decodes surface-file bytes into a surface: the first min(file, surface) rows and columns;
/// the rest of the surface stays. 0, kSurfaceWrongSignature, kSurfaceShort or kSurfaceEmpty.
int DecodeSurfaceFile(platform::Surface& surface, std::string_view bytes);

/// Writes the surface file of a layer to a game file name, replacing the file. durable false
/// leaves out the syncs (the working snapshot; slot copies sync their own copies). 0 on
/// success, else the platform's error number.
int WriteSurfaceFile(const platform::Surface& surface, const std::string& fileName,
                     bool durable = false);
/// Reads a game file's surface file into a layer. 0 success; kSurfaceWrongSignature; another
/// non-zero result when the file is missing, short, empty or unreadable.
int ReadSurfaceFile(platform::Surface& surface, const std::string& fileName);

}  // namespace tsumugi
