// Temporary stand-in for the layer primitives until they are merged (same declarations).
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace tsumugi {

/// Three channel values, 0 .. 255 each.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

/// The transparent colour of the picture layers.
const Rgb& MaskColor();
/// Sets the mask colour.
void SetMaskColor(const Rgb& color);
/// The mask colour as a pixel.
uint16_t MaskPixel();
/// Fills the rectangle with RgbToPixel (r, g, b).
void FillRect(platform::Surface& surface, int x, int y, int w, int h, int r, int g, int b);

/// Where a 640x480 layer at a position is drawn from and to.
struct LayerOrigin {
  int srcLeft = 0;  ///< left edge of the source rectangle
  int srcTop = 0;   ///< top edge of the source rectangle
  int dstX = 0;     ///< destination x
  int dstY = 0;     ///< destination y
};

/// Clamps a layer position.
LayerOrigin ClipOrigin(int x, int y);

/// Reads the pixel at (x, y) into g.G_r, g.G_g and g.G_b.
void ReadPixelRgb(const platform::Surface& surface, int x, int y);

}  // namespace tsumugi
