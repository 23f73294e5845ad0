// Surfaces: our own 16-bit (5-6-5) surfaces with a single-colour source key, and the
// fill, copy and lock operations the engine draws with. Presentation is the window's job.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tsumugi::platform {

/// A rectangle from (left, top) inclusive to (right, bottom) exclusive, as the engine's blits use.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

/// Red, green and blue channel masks of a surface's pixel format.
struct PixelMasks {
  uint32_t red = 0xF800;
  uint32_t green = 0x07E0;
  uint32_t blue = 0x001F;
  int bitsPerPixel = 16;
};

/// An off-screen surface of 16-bit pixels. Rows run top to bottom; pitch is in bytes.
class Surface {
 public:
  Surface(int width, int height);

  /// Width and height in pixels.
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  /// Row pitch in bytes.
  int Pitch() const { return mWidth * 2; }
  /// The pixel format (always 5-6-5 here).
  PixelMasks Masks() const { return PixelMasks{}; }

  /// The single-colour source key used by keyed copies.
  void SetColorKey(uint16_t key) {
    mColorKey = key;
    mHasColorKey = true;
  }
  uint16_t ColorKey() const { return mColorKey; }
  /// Removes the key: keyed copies from this surface then copy every pixel.
  void ClearColorKey() { mHasColorKey = false; }
  /// True while the surface has a key (a new surface has the key 0).
  bool HasColorKey() const { return mHasColorKey; }

  /// Lock: a pointer to the top-left pixel (the whole surface stays addressable).
  uint16_t* Pixels() { return mPixels.data(); }
  const uint16_t* Pixels() const { return mPixels.data(); }
  uint16_t* Row(int y) { return mPixels.data() + static_cast<size_t>(y) * mWidth; }
  const uint16_t* Row(int y) const { return mPixels.data() + static_cast<size_t>(y) * mWidth; }

  /// Colour fill of a rectangle (clipped to the surface).
  void Fill(const Rect& r, uint16_t pixel);
  /// Fill of the whole surface.
  void FillAll(uint16_t pixel);

 private:
  int mWidth;
  int mHeight;
  uint16_t mColorKey = 0;
  bool mHasColorKey = true;
  std::vector<uint16_t> mPixels;
};

/// Creates an off-screen surface; returns nullptr when the size is not positive or too large.
std::unique_ptr<Surface> CreateSurface(int width, int height);

/// Copies src's rectangle to dst at (x, y), clipped to both surfaces. With keyed set, source
/// pixels equal to src's colour key are skipped (a surface without a key copies every pixel).
/// Returns false when nothing valid was given.
bool CopySurface(Surface& dst, int x, int y, const Surface& src, const Rect& srcRect, bool keyed);

/// 8-bit channels to a 5-6-5 pixel.
constexpr uint16_t RgbTo565(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}

/// A 5-6-5 pixel to 8-bit channels (low bits filled by repeating the high bits).
void Rgb565ToRgb(uint16_t p, int& r, int& g, int& b);

}  // namespace tsumugi::platform
