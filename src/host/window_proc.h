// The window procedure: the one place where keys and mouse input reach the engine. Input never
// executes scenario lines; it ends waits, moves choice highlights, hides the dialogue window
// or quits.
#pragma once

#include "platform/window.h"

namespace tsumugi {

/// Handles one window message (dispatched by the main loop).
void WindowProc(const platform::WindowMessage& msg);

/// The plain click of Enter and the left button: ends a click wait.
void PlainClick();

}  // namespace tsumugi
