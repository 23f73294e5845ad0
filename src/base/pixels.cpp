// The mask colour, the drawing primitives of the layers and the command ＃マスクＲＧＢ.
#include "base/pixels.h"

#include <algorithm>
#include <climits>

#include "base/layer_surfaces.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

constexpr Rgb kWhite{255, 255, 255};
Rgb sMaskColor = kWhite;

// x + w without overflow, kept inside the range of int (the fill clips it to the surface).
int End(int start, int length) {
  const long long end = static_cast<long long>(start) + length;
  return static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX));
}

void CopyWhole(platform::Surface& to, int x, int y, const platform::Surface& from, int left,
               int top) {
  platform::CopySurface(to, x, y, from, platform::Rect{left, top, left + 640, top + 480}, false);
}

// A channel of a 16-bit pixel scaled to 0 .. 255.
int Scaled(uint32_t pixel, uint32_t mask, int shift, uint32_t max) {
  if (max == 0) return 0;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

const Rgb& MaskColor() { return sMaskColor; }

void SetMaskColor(const Rgb& color) { sMaskColor = color; }

void ResetMaskColor() { sMaskColor = kWhite; }

uint16_t MaskPixel() { return RgbToPixel(sMaskColor.r, sMaskColor.g, sMaskColor.b); }

void FillRect(platform::Surface& surface, int x, int y, int w, int h, int r, int g, int b) {
  surface.Fill(platform::Rect{x, y, End(x, w), End(y, h)}, RgbToPixel(r, g, b));
}

void ClearToWhite(platform::Surface& surface) { surface.FillAll(RgbToPixel(255, 255, 255)); }

void DrawBitmapAt(platform::Surface& surface, const platform::Surface& bitmap, int x, int y) {
  FillRect(surface, 0, 0, 640, 480, sMaskColor.r, sMaskColor.g, sMaskColor.b);
  CopyWhole(surface, x, y, bitmap, 0, 0);
}

void DrawBitmapWrapped(platform::Surface& surface, const platform::Surface& bitmap, int x, int y,
                       int width, int height) {
  CopyWhole(surface, 0, 0, bitmap, x, y);
  const bool right = x + 640 > width;
  const bool bottom = y + 480 > height;
  if (right) CopyWhole(surface, width - x, 0, bitmap, 0, y);
  if (bottom) CopyWhole(surface, 0, height - y, bitmap, x, 0);
  if (right && bottom) CopyWhole(surface, width - x, height - y, bitmap, 0, 0);
}

LayerOrigin ClipOrigin(int x, int y) {
  LayerOrigin o;
  o.dstX = x > 640 ? 639 : x;
  o.dstY = y > 480 ? 479 : y;
  if (o.dstX < 0) {
    // A position below -640 leaves nothing to draw; INT_MIN must not be negated.
    o.srcLeft = o.dstX < -640 ? 640 : -o.dstX;
    o.dstX = 0;
  }
  if (o.dstY < 0) {
    o.srcTop = o.dstY < -480 ? 480 : -o.dstY;
    o.dstY = 0;
  }
  return o;
}

void ReadPixelRgb(const platform::Surface& surface, int x, int y) {
  // The original read any address the point gave, x = 640 included; outside the surface
  // there is no pixel, so nothing is read.
  if (x < 0 || y < 0 || x >= surface.Width() || y >= surface.Height()) return;
  const uint32_t p = surface.Row(y)[x];
  const PixelFormat& f = DisplayPixelFormat();
  g.G_r = Scaled(p, f.RedMask, f.RedShift, f.RedMax);
  g.G_g = Scaled(p, f.GreenMask, f.GreenShift, f.GreenMax);
  g.G_b = Scaled(p, f.BlueMask, f.BlueShift, f.BlueMax);
}

}  // namespace tsumugi
