// Fuzz target: the system state file reader over arbitrary bytes, and a write and read back
// of whatever state it produced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/engine_lifecycle.h"
#include "platform/files.h"
#include "save/system_state.h"
#include "state/engine_state.h"
#include "state/state_table.h"
#include "support/temp_folder.h"

namespace {

// A temporary game folder for the whole run; false when it could not be made.
bool SetUpOnce() {
  static tsumugi::test::TempFolder folder("fuzz_state");
  static const bool ready = folder.Ok() && tsumugi::platform::SetGameFolder(folder.Path());
  return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!SetUpOnce()) return 0;
  using namespace tsumugi;
  ResetAll();
  platform::WriteGameFileBytes("doko_sys",
                               std::string_view(reinterpret_cast<const char*>(data), size));
  ReadSystemState("doko_sys");
  // Every string buffer stays terminated, and the state read back from its own file reads
  // without error: what the reader accepts, the writer can keep.
  for (const StateEntry& e : SystemStateTable) {
    if (e.type != kStateString) continue;
    for (int i = 0; i < (e.count == 0 ? 1 : e.count); ++i) {
      const char* s = static_cast<const char*>(StateEntryAddress(g, e, i));
      if (s[e.size - 1] != '\0') __builtin_trap();
    }
  }
  if (WriteSystemState("doko_sys2") != 0) __builtin_trap();
  if (ReadSystemState("doko_sys2") != 0) __builtin_trap();
  return 0;
}
