// Fuzz target of the scenario loader: the input (after a first byte of flags) is written as a
// scenario file into a temporary game folder, loaded, normalised and block-checked; the lines
// that come out are run through the line tests and the command table's matching. Waits run on
// a virtual clock and the quit path only marks a headless window destroyed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/loader.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/text_search.h"
#include "dispatch/command_table.h"
#include "host/display.h"
#include "host/engine_lifecycle.h"
#include "platform/files.h"
#include "platform/null/null_window.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "scenario/block_check.h"
#include "state/engine_state.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"

namespace {

using namespace tsumugi;

// The headless text renderer (the error pages are built and "shown" without a font library)
// and virtual clock, in a temporary game folder.
struct Harness {
  test::HeadlessPlatform headless;
  test::TempFolder folder{"fuzz"};
  std::unique_ptr<platform::NullWindow> window;

  Harness() {
    if (!folder.Ok() || !platform::SetGameFolder(folder.Path())) std::abort();
    headless.Install(test::HeadlessPlatform::kText | test::HeadlessPlatform::kClock);
  }
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& h = TheHarness();
  // A fresh window and display for every input: an overlong file ends in the quit path.
  h.window = std::make_unique<platform::NullWindow>();
  platform::Plat().window = h.window.get();
  CreateDisplay();
  ResetAll();
  SetScenarioName(0, "start.st1");

  const uint8_t flags = size > 0 ? data[0] : 0;
  g.en_code = flags & 1;
  g.err_OFF = (flags >> 1) & 1;
  // A std::string, so that an empty file still has a data pointer for the write.
  std::string file;
  if (size > 0) file.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!platform::WriteGameFileBytes("fuzz.st1", file)) std::abort();

  if (LoadScenario("fuzz.st1") == 1) {
    if (g.LineCount < 3 || g.LineCount > kMaxScenarioLines + 2) std::abort();
    CheckBlocks();
    for (int i = 0; i <= g.LineCount; ++i) {
      const char* line = ScenarioLine(i);
      FindText(line, u8"オフ"_sj);
      FindLastText(line, "\\");
      FindCommandRow(line);
    }
  }
  ShutdownRelease();
  return 0;
}
