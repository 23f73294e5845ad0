// Temporary stand-in for the blends until they are merged (same declarations).
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// Darkens the rectangle at level t.
void DarkenRect(platform::Surface& surface, int x, int y, int w, int h, int t);
/// Lightens the rectangle at level t.
void LightenRect(platform::Surface& surface, int x, int y, int w, int h, int t);
/// Draws the source over the destination at opacity a percent.
void BlendLayer(platform::Surface& destination, const platform::Surface& source, int a);

}  // namespace tsumugi
