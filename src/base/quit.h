// The quit path: stop sounds, delete temporaries, start the sweeper, release the display and
// destroy the window, whose destruction ends the main loop.
#pragma once

namespace tsumugi {

/// Runs the quit path (Escape, the close request, ＃終了, forced ends). A second call after the
/// window is gone does nothing.
void QuitProgram();

/// Command ＃終了.
void QuitCommand();

/// Lets the quit path start the sweeper process. Only the player's entry point turns this on,
/// so that tests and tools that reach the quit path never start a copy of themselves.
void EnableSweeperStart(bool enabled);

}  // namespace tsumugi
