// The test build's switches. Only a build with tests reads them, so a player in use never
// kills itself because of its environment.
#include "app/test_hooks.h"

#include <cstdlib>
#include <string>

#include "platform/folder_swap.h"
#include "platform/sdl/sdl_wave_out.h"

namespace tsumugi {

void ApplyTestHooks() {
#ifdef TSUMUGI_TEST_HOOKS
  const char* killAt = std::getenv("TSUMUGI_TEST_KILL_AT");
  const char* noExchange = std::getenv("TSUMUGI_TEST_NO_EXCHANGE");
  const int step = killAt != nullptr ? std::atoi(killAt) : 0;
  const bool refuse = noExchange != nullptr && std::string(noExchange) == "1";
  platform::SetFolderSwapTestHooks(step > 0 ? step : 0, refuse);
  const char* stall = std::getenv("TSUMUGI_TEST_STALL_WAVE_OUT");
  platform::SetWaveOutStalledForTests(stall != nullptr && std::string(stall) == "1");
#endif
}

}  // namespace tsumugi
