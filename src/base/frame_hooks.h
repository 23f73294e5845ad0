// Drawing a frame and loading a picture from below the roof: subsystems that are not the
// graphics code compose frames and load frame pictures through drawers that the host connects
// to the graphics code (the frame-time measurement of the waits, the dialogue window, the notice
// box), and draw the map characters into the graphics code's frames.
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// Draws and presents one frame of the frame-time measurement.
using MeasuredFrameDrawer = void (*)();

/// Sets (or, with nullptr, removes) the drawer of measured frames.
void SetMeasuredFrameDrawer(MeasuredFrameDrawer drawer);

/// Draws one measured frame through the drawer; without one the back buffer is presented as it
/// stands.
void DrawMeasuredFrame();

/// Composes the whole frame into the back buffer, presenting it when present is 1.
using FrameComposer = int (*)(int present);

/// Sets (or, with nullptr, removes) the composer of frames.
void SetFrameComposer(FrameComposer composer);

/// Composes the frame through the composer (ComposeFrame of the graphics code); without one
/// nothing is drawn and the result is 0.
int ComposeFrameFromBelow(int present);

/// Loads a picture's bitmap file (picture folder, name, bitmap extension) into the width x
/// height area of a surface; 1 on success, 0 when it does not load.
using BitmapFileLoader = int (*)(platform::Surface& surface, const char* name, int width,
                                 int height);

/// Sets (or, with nullptr, removes) the loader of bitmap files.
void SetBitmapFileLoader(BitmapFileLoader loader);

/// Loads a bitmap file through the loader (LoadBmpToSurface of the graphics code); without one
/// nothing loads and the result is 0.
int LoadBitmapFileFromBelow(platform::Surface& surface, const char* name, int width, int height);

/// Draws the map characters onto a frame.
using MapCharacterDrawer = void (*)(platform::Surface& target);

/// Sets (or, with nullptr, removes) the drawer of the map characters.
void SetMapCharacterDrawer(MapCharacterDrawer drawer);

/// Draws the map characters through the drawer (DrawMapCharacters of the map code); without
/// one nothing is drawn.
void DrawMapCharactersFromBelow(platform::Surface& target);

/// True when a map character 0 ... 24 exists (and is therefore drawn on every frame).
bool MapCharactersShown();

}  // namespace tsumugi
