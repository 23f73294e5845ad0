// Frame composition: the whole frame built in the back buffer from the layer state, layer by
// layer in their fixed order, and the hidden screens composed into the colour map.
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// Builds the frame in the back buffer from the layer state; with present 1 the frame is then
/// presented. Nothing is drawn while an error page is on screen. Returns 1 after drawing, 0
/// when the error page held it back.
int ComposeFrame(int present);

/// Draws partial picture n (1 部分絵１, 2 部分絵２, 3 部分人物１, 4 部分人物２) onto the target
/// when it is shown: the current frame's column of its strip, keyed, at its place.
void DrawPartialPicture(platform::Surface& target, int n);

/// Composes the hidden screens into the ColorMap layer: the mask colour, then the hidden
/// picture screen unkeyed and the hidden person, foreground and front-most screens keyed, each
/// when its flag is on.
void RebuildColorMap();

/// Writes the typing game's key line into SenText before the box is copied.
using TypingLineWriter = void (*)();

/// Sets (or, with nullptr, removes) the writer of the typing game's key line (the typing
/// code's, connected by the host); without one the box shows only its question.
void SetTypingLineWriter(TypingLineWriter writer);

/// One frame of the frame-time measurement: Work1 black, then the frame composed and presented.
void MachineCheckFrame();

}  // namespace tsumugi
