// Our own 16-bit (5-6-5) surfaces: construction, colour fills and the keyed and unkeyed copies.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/keyed_copy.h"

namespace tsumugi::platform {

namespace {

// Surfaces larger than this are refused: nothing the engine makes comes near it, and it keeps
// width * height * 2 far inside the range of int and size_t arithmetic.
constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// Intersects r with (0, 0)-(width, height); returns false when nothing is left.
bool ClipToBounds(Rect& r, int width, int height) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, width);
  r.bottom = std::min(r.bottom, height);
  return r.left < r.right && r.top < r.bottom;
}

}  // namespace

Surface::Surface(int width, int height)
    : mWidth(std::clamp(width, 0, kMaxSide)),
      mHeight(std::clamp(height, 0, kMaxSide)),
      mPixels(static_cast<size_t>(mWidth) * mHeight, 0) {}

void Surface::Fill(const Rect& r, uint16_t pixel) {
  Rect c = r;
  if (!ClipToBounds(c, mWidth, mHeight)) return;
  const int count = c.right - c.left;
  // Whole rows lie one after another, and a pixel whose two bytes are equal (black, white) is
  // a byte fill: one memset of the block runs at the memory's speed, well ahead of a loop of
  // 16-bit stores. The frame's clear to black takes this path at every tick.
  if ((pixel >> 8) == (pixel & 0xFF)) {
    if (count == mWidth) {
      std::memset(Row(c.top), pixel & 0xFF,
                  static_cast<size_t>(c.bottom - c.top) * static_cast<size_t>(mWidth) * 2);
    } else {
      for (int y = c.top; y < c.bottom; ++y) {
        std::memset(Row(y) + c.left, pixel & 0xFF, static_cast<size_t>(count) * 2);
      }
    }
    return;
  }
  for (int y = c.top; y < c.bottom; ++y) std::fill_n(Row(y) + c.left, count, pixel);
}

void Surface::FillAll(uint16_t pixel) { std::fill(mPixels.begin(), mPixels.end(), pixel); }

std::unique_ptr<Surface> CreateSurface(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (static_cast<long long>(width) * height > kMaxPixels) return nullptr;
  return std::make_unique<Surface>(width, height);
}

bool CopySurface(Surface& dst, int x, int y, const Surface& src, const Rect& srcRect, bool keyed) {
  if (srcRect.right <= srcRect.left || srcRect.bottom <= srcRect.top) return false;
  Rect s = srcRect;
  if (!ClipToBounds(s, src.Width(), src.Height())) return false;
  // Whatever was cut off the source's top-left moves the destination point with it.
  long long dx = static_cast<long long>(x) + (s.left - srcRect.left);
  long long dy = static_cast<long long>(y) + (s.top - srcRect.top);
  // Then clip against the destination, moving the source edges by the same amounts.
  if (dx < 0) {
    s.left += static_cast<int>(std::min<long long>(-dx, s.right - s.left));
    dx = 0;
  }
  if (dy < 0) {
    s.top += static_cast<int>(std::min<long long>(-dy, s.bottom - s.top));
    dy = 0;
  }
  if (dx >= dst.Width() || dy >= dst.Height()) return true;
  const int width = std::min<int>(s.right - s.left, dst.Width() - static_cast<int>(dx));
  const int height = std::min<int>(s.bottom - s.top, dst.Height() - static_cast<int>(dy));
  if (width <= 0 || height <= 0) return true;
  const int destX = static_cast<int>(dx);
  const int destY = static_cast<int>(dy);

  // A copy within one surface may overlap; walking the rows bottom-up when the destination is
  // lower, and moving each row with memmove (or right to left when keyed), keeps the source
  // intact until it is read.
  const bool same = &dst == &src;
  const bool bottomUp = same && destY > s.top;
  const bool rightToLeft = same && destY == s.top && destX > s.left;
  const uint16_t key = src.ColorKey();
  if (!src.HasColorKey()) keyed = false;
  // Whole rows of two surfaces of one width lie end to end in both: one long row (a layer
  // drawn over the frame, the commonest copy of all).
  if (!same && width == src.Width() && width == dst.Width()) {
    const uint16_t* from = src.Row(s.top);
    uint16_t* to = dst.Row(destY);
    const int count = width * height;
    if (keyed) {
      KeyedCopyRow(to, from, count, key);
    } else {
      std::memcpy(to, from, static_cast<size_t>(count) * sizeof(uint16_t));
    }
    return true;
  }
  for (int i = 0; i < height; ++i) {
    const int row = bottomUp ? height - 1 - i : i;
    const uint16_t* from = src.Row(s.top + row) + s.left;
    uint16_t* to = dst.Row(destY + row) + destX;
    if (!keyed) {
      std::memmove(to, from, static_cast<size_t>(width) * sizeof(uint16_t));
    } else if (!same) {
      KeyedCopyRow(to, from, width, key);
    } else if (rightToLeft) {
      for (int k = width - 1; k >= 0; --k) {
        if (from[k] != key) to[k] = from[k];
      }
    } else {
      for (int k = 0; k < width; ++k) {
        if (from[k] != key) to[k] = from[k];
      }
    }
  }
  return true;
}

void Rgb565ToRgb(uint16_t p, int& r, int& g, int& b) {
  const int r5 = (p >> 11) & 0x1F;
  const int g6 = (p >> 5) & 0x3F;
  const int b5 = p & 0x1F;
  r = (r5 << 3) | (r5 >> 2);
  g = (g6 << 2) | (g6 >> 4);
  b = (b5 << 3) | (b5 >> 2);
}

}  // namespace tsumugi::platform
