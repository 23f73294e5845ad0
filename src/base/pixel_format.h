// The display's pixel format (channel masks, shifts and maxima, read from the back buffer) and
// the conversion of 8-bit channels to a pixel of that format.
#pragma once

#include <cstdint>

namespace tsumugi {

/// Channel masks of the display format, the position of each mask's lowest set bit, and each
/// mask shifted down to bit 0 (31 or 63 for 16-bit channels).
struct PixelFormat {
  // The engine's own names, kept as they are. NOLINTBEGIN(readability-identifier-naming)
  uint32_t RedMask = 0;
  uint32_t GreenMask = 0;
  uint32_t BlueMask = 0;
  int RedShift = 0;
  int GreenShift = 0;
  int BlueShift = 0;
  uint32_t RedMax = 0;
  uint32_t GreenMax = 0;
  uint32_t BlueMax = 0;
  // NOLINTEND(readability-identifier-naming)
};

/// A format from its three channel masks, with the shifts and maxima derived.
PixelFormat MakePixelFormat(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

/// The display's format as ReadPixelFormat last read it (5-6-5 before that).
const PixelFormat& DisplayPixelFormat();

/// Reads the channel masks of the back buffer into the display's format. Returns false when
/// the back buffer cannot be read (the display failure follows).
bool ReadPixelFormat();

/// Puts the display's format back to 5-6-5, as before the display exists.
void ResetPixelFormat();

/// 8-bit channels to a pixel of the given format: each value above 254 (negative ones too)
/// counts as 255, and its top bits land on the top bits of its channel's mask.
uint32_t RgbToPixel(const PixelFormat& format, int r, int g, int b);

/// RgbToPixel in the display's format, as a 16-bit pixel.
uint16_t RgbToPixel(int r, int g, int b);

}  // namespace tsumugi
