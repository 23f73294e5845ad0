// The frame tick: one step of the engine, run by the main loop whenever no window message is
// pending.
#pragma once

namespace tsumugi {

/// What one frame tick did, for the headless driver.
struct TickResult {
  /// The tick waited instead of executing a line: a wait was in force, an error page is
  /// shown, map mode runs or a movie plays.
  bool waited = false;
};

/// Runs one frame tick (steps in their fixed order).
TickResult FrameTick();

}  // namespace tsumugi
