// The display's pixel format and the conversion of 8-bit channels to its pixels.
#include "base/pixel_format.h"

#include <bit>

#include "base/back_buffer.h"

namespace tsumugi {

namespace {

constexpr uint32_t kRed565 = 0xF800;
constexpr uint32_t kGreen565 = 0x07E0;
constexpr uint32_t kBlue565 = 0x001F;

PixelFormat sFormat = MakePixelFormat(kRed565, kGreen565, kBlue565);

// The value placed so that its bit 7 lands on the mask's highest bit, cut to the mask.
uint32_t Place(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  const int low = std::countr_zero(mask);
  const int top = low + std::countr_one(mask >> low) - 1;
  const uint32_t placed = top < 7 ? value >> (7 - top) : value << (top - 7);
  return placed & mask;
}

// Values above 254, read as unsigned (so negative ones too), become 255.
uint32_t Channel(int v) {
  const auto u = static_cast<uint32_t>(v);
  return u > 254 ? 255u : u;
}

}  // namespace

PixelFormat MakePixelFormat(uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  PixelFormat f;
  f.RedMask = redMask;
  f.GreenMask = greenMask;
  f.BlueMask = blueMask;
  // A mask of 0 does not occur in the display modes used; its shift and maximum stay 0.
  f.RedShift = redMask ? std::countr_zero(redMask) : 0;
  f.GreenShift = greenMask ? std::countr_zero(greenMask) : 0;
  f.BlueShift = blueMask ? std::countr_zero(blueMask) : 0;
  f.RedMax = redMask >> f.RedShift;
  f.GreenMax = greenMask >> f.GreenShift;
  f.BlueMax = blueMask >> f.BlueShift;
  return f;
}

const PixelFormat& DisplayPixelFormat() { return sFormat; }

bool ReadPixelFormat() {
  // Our surfaces cannot fail to lock; the masks come from the back buffer's description.
  const platform::PixelMasks masks = BackBuffer().Masks();
  sFormat = MakePixelFormat(masks.red, masks.green, masks.blue);
  return true;
}

void ResetPixelFormat() { sFormat = MakePixelFormat(kRed565, kGreen565, kBlue565); }

uint32_t RgbToPixel(const PixelFormat& format, int r, int g, int b) {
  return Place(Channel(r), format.RedMask) | Place(Channel(g), format.GreenMask) |
         Place(Channel(b), format.BlueMask);
}

uint16_t RgbToPixel(int r, int g, int b) {
  return static_cast<uint16_t>(RgbToPixel(sFormat, r, g, b));
}

}  // namespace tsumugi
