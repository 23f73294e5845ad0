// The main loop: window messages are taken without waiting and handed to the window
// procedure; when none is pending, one FrameTick runs.
#pragma once

#include "host/frame_tick.h"

namespace tsumugi {

/// Something that watches the loop from outside (the headless script driver).
class LoopDriver {
 public:
  virtual ~LoopDriver() = default;
  /// Called after every frame tick; may post window messages or run the quit path.
  virtual void AfterTick(const TickResult& tick) = 0;
  /// An exit code that replaces the quit message's, or -1.
  virtual int ExitCodeOverride() const { return -1; }
};

/// Runs the main loop until the quit message, then ShutdownRelease. Returns the quit
/// message's code (or the driver's override).
int RunMainLoop(LoopDriver* driver);

}  // namespace tsumugi
