// The 640x480 back buffer that frames are composed into, and presenting it in the window.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace tsumugi {

/// Width and height of the picture in pixels.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

/// The 640x480 surface into which frames are composed. Before CreateBackBuffer and after
/// ReleaseBackBuffer this is a scratch surface that is never shown, so late drawing is harmless.
platform::Surface& BackBuffer();

/// True while the real back buffer exists.
bool DisplayExists();

/// Shows the back buffer in the window; nothing happens without a back buffer or window.
void Present();

/// Shows a 640x480 frame (the back buffer, the colour map) in the window, with the text input
/// box over it while the box is open; nothing happens without a window.
void PresentSurface(const platform::Surface& frame);

/// Creates the real back buffer, black. Returns false on failure. The display's creation in
/// the host calls this.
bool CreateBackBuffer();

/// Releases the real back buffer (drawing goes to the scratch surface again). Safe to call
/// twice. The host's shutdown release calls this.
void ReleaseBackBuffer();

}  // namespace tsumugi
