// Choosing the platform services of a run: the SDL window, message boxes and real clock, or
// headless the null window, the virtual clock and message boxes on stderr; the FreeType text
// renderer in both.
#pragma once

#include <memory>

#include "app/options.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tsumugi {

/// The services of one run; installs them into Plat() and removes them when destroyed.
class PlatformServices {
 public:
  ~PlatformServices();

  /// Makes and installs the services for the options: headless (and the sweeper) without a
  /// window, otherwise the SDL window, whose video starts here. nullptr, with the reason on
  /// stderr, when a window run has no display to show its window on.
  static std::unique_ptr<PlatformServices> Install(const Options& options);

 private:
  PlatformServices() = default;

  std::unique_ptr<platform::Window> mWindow;
  std::unique_ptr<platform::Clock> mClock;
  std::unique_ptr<platform::MessageBoxes> mBoxes;
  std::unique_ptr<platform::TextRenderer> mText;
};

}  // namespace tsumugi
