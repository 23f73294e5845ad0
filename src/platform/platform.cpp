// The process-wide platform service set.
#include "platform/platform.h"

namespace tsumugi::platform {

Platform& Plat() {
  static Platform platform;
  return platform;
}

}  // namespace tsumugi::platform
