// Choosing the platform services of a run.
#include "app/platform_setup.h"

#include <cstdio>
#include <string>

#include "platform/freetype/freetype_text.h"
#include "platform/null/headless_message_boxes.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"
#include "platform/real_clock.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_window.h"

namespace tsumugi {

PlatformServices::~PlatformServices() { platform::Plat() = platform::Platform{}; }

std::unique_ptr<PlatformServices> PlatformServices::Install(const Options& options) {
  std::unique_ptr<PlatformServices> services(new PlatformServices());
  // The sweeper shows no window, like a headless run.
  const bool headless = options.headless || options.sweeper;
  if (headless) {
    services->mWindow = std::make_unique<platform::NullWindow>();
    services->mClock = std::make_unique<platform::VirtualClock>(options.tickMs);
    services->mBoxes = std::make_unique<platform::HeadlessMessageBoxes>(options.answerYes);
  } else {
    auto window = std::make_unique<platform::SdlWindow>();
    // Video starts now rather than with the window, so that a run without a display ends
    // before the start-up questions, which nobody could see either.
    std::string error;
    if (!window->StartVideo(error)) {
      std::fprintf(stderr, "tsumugi: %s\n", error.c_str());
      return nullptr;
    }
    if (!options.sweeper) services->mText = platform::CreateFreeTypeTextRenderer();
    if (options.scriptPath.empty()) {
      // Boxes shown once the window exists belong to it, as the display-failure box does.
      // Where the system cannot show a box, it is drawn with the player's own text.
      services->mBoxes =
          std::make_unique<platform::SdlMessageBoxes>(window.get(), services->mText.get());
    } else {
      // A scripted run has nobody to click a box away: they answer as headless ones do.
      services->mBoxes = std::make_unique<platform::HeadlessMessageBoxes>(options.answerYes);
    }
    services->mWindow = std::move(window);
    services->mClock = std::make_unique<platform::RealClock>();
  }
  // The sweeper draws nothing.
  if (!options.sweeper && !services->mText) {
    services->mText = platform::CreateFreeTypeTextRenderer();
  }
  // A slot left empty (no text renderer for the sweeper, or no face at all) keeps its inert
  // service.

  platform::Platform& plat = platform::Plat();
  plat = platform::Platform{};
  plat.window = services->mWindow.get();
  plat.clock = services->mClock.get();
  plat.messageBoxes = services->mBoxes.get();
  if (services->mText) plat.text = services->mText.get();
  return services;
}

}  // namespace tsumugi
