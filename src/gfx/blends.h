// The software blends on 16-bit surfaces: darkening and lightening a rectangle, mixing two frames
// in quarter steps, drawing a layer at one of 32 opacity levels, and the commands that switch
// translucency (＃半透明, ＃人物半透明, ＃前景半透明, ＃最前景半透明).
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// Darkens the rectangle (x, y, w, h), cut at the surface's edges, at level t: 0 or less black,
/// 1 a quarter of the picture remains, 2 half, 3 three quarters, 4 or more unchanged.
void DarkenRect(platform::Surface& surface, int x, int y, int w, int h, int t);

/// Lightens the rectangle at level t: 0 or less white, 1 the picture at a quarter over white,
/// 2 half, 3 three quarters (with the carries between fields of the word arithmetic), 4 or more
/// unchanged.
void LightenRect(platform::Surface& surface, int x, int y, int w, int h, int t);

/// Writes the mix of two 640x480 frames into the back buffer at step t: 0 the old frame, 1 3/4
/// old + 1/4 new, 2 half each, 3 1/4 old + 3/4 new; other steps draw nothing.
void MixFrames(const platform::Surface& oldFrame, const platform::Surface& newFrame, int t);

/// The opacity level of a percentage: (8a + 12) / 25, 32 opaque.
int OpacityLevel(int a);

/// Draws the source's 640x480 area over the destination at opacity a percent, skipping source
/// pixels equal to the mask colour. Levels outside 1 .. 32 (a outside 2 .. 101) draw nothing.
void BlendLayer(platform::Surface& destination, const platform::Surface& source, int a);

/// Command ＃半透明 (translucent backgrounds allowed) and ＃半透明オフ (solid fills instead).
void TranslucencyCommand();

/// Commands ＃人物半透明, ＃前景半透明 and ＃最前景半透明: with オフ the layer is drawn opaque
/// again; otherwise the next line is its opacity in percent.
void LayerTranslucencyCommand();

}  // namespace tsumugi
