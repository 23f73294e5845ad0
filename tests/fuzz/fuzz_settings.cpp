// Fuzz target: the settings file reader over arbitrary "tumu.ini" bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/engine_lifecycle.h"
#include "host/settings.h"
#include "platform/files.h"
#include "state/engine_state.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"

namespace {

// Message boxes that answer yes and print nothing, in a temporary game folder.
struct Harness {
  tsumugi::test::HeadlessPlatform headless;
  tsumugi::test::TempFolder folder{"fuzz_settings"};
  bool ready = false;

  Harness() {
    ready = folder.Ok() && tsumugi::platform::SetGameFolder(folder.Path());
    headless.Install(tsumugi::test::HeadlessPlatform::kMessageBoxes);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  if (!harness.ready) return 0;
  using namespace tsumugi;
  ResetAll();
  harness.headless.messageBoxes.ClearShown();
  platform::WriteGameFileBytes("tumu.ini",
                               std::string_view(reinterpret_cast<const char*>(data), size));
  ReadSettings();
  AskWindowMode();
  AskMp3Mode();
  // Whatever the file held, the settings stay in their ranges and the title terminated.
  if (g.WindowMode < 0 || g.WindowMode > 1) __builtin_trap();
  if (g.WindowTitle[sizeof g.WindowTitle - 1] != '\0') __builtin_trap();
  return 0;
}
