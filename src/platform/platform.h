// The set of platform services the engine runs on, chosen once at start (SDL window or
// headless) and reached through Plat().
#pragma once

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tsumugi::platform {

/// The services in use. All pointers are set before the engine starts.
struct Platform {
  Window* window = nullptr;
  TextRenderer* text = nullptr;
  Clock* clock = nullptr;
  MessageBoxes* messageBoxes = nullptr;
  bool headless = false;
};

/// The services in use (set by the entry point or a test).
Platform& Plat();

}  // namespace tsumugi::platform
