// The display: the window in its mode, the back buffer frames are composed into, presenting.
#pragma once

#include "platform/display.h"

namespace tsumugi {

/// The 640x480 surface into which frames are composed (exists once the display is created).
platform::Surface& BackBuffer();

/// Shows the back buffer.
void Present();

/// 8-bit channels to a pixel of the display's format.
unsigned short RgbToPixel(int r, int g, int b);

}  // namespace tsumugi
