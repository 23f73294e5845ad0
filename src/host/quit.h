// The quit path: stop sounds, delete temporaries, start the sweeper, release the display and
// destroy the window.
#pragma once

namespace tsumugi {

/// Runs the quit path (Escape, the close request, ＃終了, forced ends).
void QuitProgram();

/// Command ＃終了.
void QuitCommand();

}  // namespace tsumugi
