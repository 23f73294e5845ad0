// The display: the one window in its mode, the depth checks, and releasing everything at
// shutdown.
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// How the window is to be made (set by the entry point before start-up).
struct DisplayOptions {
  int scale = 0;  ///< 0: the largest integer scale that fits the desktop
};

/// Sets the options CreateMainWindow uses.
void SetDisplayOptions(const DisplayOptions& options);

/// Forgets the options and the cursor visibility last asked of the window.
void ResetDisplaySettings();

/// Creates the one window with the caption g.WindowTitle, full screen when g.WindowMode is 0.
/// Returns 1, or 0 when the window cannot be made (start-up then ends without a message).
int CreateMainWindow();

/// Creates the 640x480 back buffer and reads its pixel format. Returns 1, or 0 on failure.
int CreateDisplay();

/// Windowed mode: 1 when the display runs at 16 bits per pixel, otherwise the depth message
/// and 0. Our back buffer is always 16-bit, so this returns 1.
int CheckDesktopDepth();

/// The depth check itself for a given depth (shows the message and returns 0 unless 16).
int CheckDepth(int bitsPerPixel);

/// Releases the display, shows the display-failure message and destroys the window. Returns 0.
int DisplayFailure();

/// Shows another 640x480 surface (the colour map) instead of the composed frame.
void ShowColorMap(const platform::Surface& colorMap);

/// Converts a mouse message position in client pixels to picture coordinates.
void ToPictureCoordinates(int clientX, int clientY, int clientWidth, int clientHeight, int& x,
                          int& y);

/// Shows or hides the system cursor over the window (asks the window only on a change).
void SetSystemCursorVisible(bool visible);

/// Frame tick: with the pseudo cursor on in windowed mode, clears g.MouseInWindow when the
/// pointer has left the window.
void UpdateMouseInside();

/// Releases everything the engine holds, in shutdown order (ReleaseAll). Safe to call twice.
void ShutdownRelease();

}  // namespace tsumugi
