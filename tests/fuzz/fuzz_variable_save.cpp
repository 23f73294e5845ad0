// Fuzz target of the variable save reader: the input (after a first byte of flags) is written as
// a save file into a temporary game folder and loaded over a game with declared variables,
// plain or scrambled, with or without resuming; a load that succeeds is saved and loaded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/variable_store.h"
#include "host/engine_lifecycle.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "save/variable_save.h"
#include "state/engine_state.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"

namespace {

using namespace tsumugi;

// The headless text renderer and virtual clock, in a temporary game folder with the seeds'
// scenario files.
struct Harness {
  test::HeadlessPlatform headless;
  test::TempFolder folder{"fuzz_vs"};

  Harness() {
    if (!folder.Ok() || !platform::SetGameFolder(folder.Path())) std::abort();
    headless.Install(test::HeadlessPlatform::kText | test::HeadlessPlatform::kClock);
    platform::WriteGameFileBytes("start.txt", "line0\nline1\n");
    platform::WriteGameFileBytes("sub.txt", "s0\ns1\ns2\n");
  }
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

// The declarations of the seeds' game.
void DeclareGame() {
  ClearVariables();
  for (const char* name : {"HP", "A:0:", "A:1:", "A:2:"}) AppendNumericVariable(name);
  AppendStringVariable(u8"名前"_sj);
}

void CheckStore() {
  if (NumericCount() < 0 || NumericCount() > kNumericLimit + 1) std::abort();
  if (StringCount() < 0 || StringCount() > kStringLimit) std::abort();
  for (int i = 0; i < StringCount(); ++i) {
    if (std::strlen(StringValue(i)) >= kStringValueSize) std::abort();
    if (std::strlen(StringName(i)) >= kNameSlotSize) std::abort();
  }
  if (g.StackLevel < 0 || g.StackLevel >= kScenarioStackLevels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheHarness();
  ResetAll();
  SetScenarioName(0, "start.txt");
  DeclareGame();

  const uint8_t flags = size > 0 ? data[0] : 0;
  g.SaveFilesScrambled = flags & 1;
  const int resume = (flags >> 1) & 1;
  std::string file;
  if (size > 0) file.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!platform::WriteGameFileBytes("fuzz.dat", file)) std::abort();

  if (LoadVariables("fuzz.dat", resume) == 1) {
    CheckStore();
    // What was loaded saves and loads back to the same text.
    const std::string saved = VariableSaveText();
    if (SaveVariables("again.dat") != 0) std::abort();
    if (LoadVariables("again.dat", 0) != 1) std::abort();
    if (VariableSaveText() != saved) std::abort();
  }
  CheckStore();
  return 0;
}
