// The shared instances of the services that do nothing.
#include "platform/inert_services.h"

#include "platform/platform.h"

namespace tsumugi::platform {

Window& InertWindowService() {
  static InertWindow window;
  return window;
}

TextRenderer& InertTextService() {
  static InertTextRenderer text;
  return text;
}

Clock& InertClockService() {
  static InertClock clock;
  return clock;
}

MessageBoxes& InertMessageBoxService() {
  static InertMessageBoxes boxes;
  return boxes;
}

}  // namespace tsumugi::platform
