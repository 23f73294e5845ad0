// Fuzz target: the settings file reader over arbitrary "tumu.ini" bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/settings.h"
#include "platform/files.h"
#include "platform/null/headless_message_boxes.h"
#include "platform/platform.h"
#include "state/engine_state.h"

namespace {

std::string gFolder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(gFolder, ec);
}

bool SetUpOnce() {
  static bool ready = [] {
    char pattern[] = "/tmp/tsumugi_fuzz_settings_XXXXXX";
    if (mkdtemp(pattern) == nullptr) return false;
    gFolder = pattern;
    std::atexit(RemoveFolder);
    if (!tsumugi::platform::SetGameFolder(pattern)) return false;
    static tsumugi::platform::HeadlessMessageBoxes boxes(true, nullptr);
    tsumugi::platform::Plat().messageBoxes = &boxes;
    return true;
  }();
  return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!SetUpOnce()) return 0;
  using namespace tsumugi;
  ResetEngineState();
  static_cast<platform::HeadlessMessageBoxes*>(platform::Plat().messageBoxes)->ClearShown();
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
