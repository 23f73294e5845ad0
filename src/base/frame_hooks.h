// Drawing a frame from below the roof: the frame-time measurement of the waits composes frames
// through a drawer that the host connects to the graphics code.
#pragma once

namespace tsumugi {

/// Draws and presents one frame of the frame-time measurement.
using MeasuredFrameDrawer = void (*)();

/// Sets (or, with nullptr, removes) the drawer of measured frames.
void SetMeasuredFrameDrawer(MeasuredFrameDrawer drawer);

/// Draws one measured frame through the drawer; without one the back buffer is presented as it
/// stands.
void DrawMeasuredFrame();

}  // namespace tsumugi
