// The mask colour and the small drawing primitives of the layers: rectangle fills, clearing,
// placing a bitmap, a wrapped window of a larger bitmap, clipping a layer position, reading a
// pixel back.
#pragma once

#include <cstdint>

#include "base/pixel_format.h"
#include "platform/surface.h"

namespace tsumugi {

/// Three channel values, 0 .. 255 each.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

/// The transparent colour of the picture layers, and the colour they are cleared with.
const Rgb& MaskColor();

/// Sets the mask colour (the caller keeps each channel in 0 .. 255); the keys are not changed.
void SetMaskColor(const Rgb& color);

/// Puts the mask colour back to its start value, white.
void ResetMaskColor();

/// The mask colour as a pixel of the display format.
uint16_t MaskPixel();

/// Fills the rectangle from (x, y) to (x + w, y + h), right and bottom exclusive and cut at the
/// surface's edges, with RgbToPixel (r, g, b).
void FillRect(platform::Surface& surface, int x, int y, int w, int h, int r, int g, int b);

/// Fills the whole surface with white.
void ClearToWhite(platform::Surface& surface);

/// Fills the surface's 640x480 area with the mask colour, then copies the bitmap's 640x480 area
/// from its origin, unkeyed, to (x, y); whatever falls outside the surface is cut off.
void DrawBitmapAt(platform::Surface& surface, const platform::Surface& bitmap, int x, int y);

/// Copies the 640x480 window whose top-left corner is (x, y) in a bitmap of width x height
/// pixels to (0, 0) of the surface, wrapping around the bitmap's right and bottom edges. The
/// caller keeps 0 <= x <= width and 0 <= y <= height.
void DrawBitmapWrapped(platform::Surface& surface, const platform::Surface& bitmap, int x, int y,
                       int width, int height);

/// Where a 640x480 layer at a position is drawn from and to.
struct LayerOrigin {
  int srcLeft = 0;  ///< left edge of the source rectangle
  int srcTop = 0;   ///< top edge of the source rectangle
  int dstX = 0;     ///< destination x
  int dstY = 0;     ///< destination y
};

/// Clamps a layer position: x above 640 becomes 639, y above 480 479; a negative position moves
/// into the source edge. The layer is drawn from (srcLeft, srcTop)-(640 - dstX, 480 - dstY) to
/// (dstX, dstY).
LayerOrigin ClipOrigin(int x, int y);

/// Reads the pixel at (x, y) of the surface as 0 .. 255 values into g.G_r, g.G_g and g.G_b. A
/// point outside the surface reads nothing and the previous values stay.
void ReadPixelRgb(const platform::Surface& surface, int x, int y);

}  // namespace tsumugi
