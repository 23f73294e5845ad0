// The headless platform services a test or fuzz target runs the engine on: the null window, a
// virtual clock, message boxes that record and answer yes without printing, and a text renderer
// that draws nothing. Each user installs only the services it wants.
#pragma once

#include "platform/null/headless_message_boxes.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"
#include "support/silent_text_renderer.h"

namespace tsumugi::test {

/// The services, and the Plat() they replaced so that it can be put back.
class HeadlessPlatform {
 public:
  /// What Install puts into Plat().
  enum Service : unsigned {
    kWindow = 1,
    kClock = 2,
    kMessageBoxes = 4,
    kText = 8,
    kAll = kWindow | kClock | kMessageBoxes | kText,
  };

  HeadlessPlatform() = default;
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
  ~HeadlessPlatform() { Restore(); }

  /// Puts the chosen services into Plat(), leaving the others as they are. The first call
  /// remembers Plat() for Restore.
  void Install(unsigned services) {
    platform::Platform& plat = platform::Plat();
    if (!mInstalled) mSaved = plat;
    mInstalled = true;
    if (services & kWindow) plat.window = &window;
    if (services & kClock) plat.clock = &clock;
    if (services & kMessageBoxes) plat.messageBoxes = &messageBoxes;
    if (services & kText) plat.text = &text;
  }
  /// Puts back the Plat() of the first Install.
  void Restore() {
    if (mInstalled) platform::Plat() = mSaved;
    mInstalled = false;
  }

  platform::NullWindow window;
  platform::VirtualClock clock{1};
  platform::HeadlessMessageBoxes messageBoxes{true, nullptr};
  SilentTextRenderer text;

 private:
  platform::Platform mSaved;
  bool mInstalled = false;
};

}  // namespace tsumugi::test
