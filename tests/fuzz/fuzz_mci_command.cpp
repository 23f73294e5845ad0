// Fuzz target: MCI command texts, through the parser and the sound services on the null output
// (in an empty game folder, so opens find nothing but their own names).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/mci.h"
#include "platform/mci_command.h"
#include "support/headless_audio.h"
#include "support/temp_folder.h"

namespace {

struct Harness {
  tsumugi::test::TempFolder folder{"fuzz_mci"};
  bool ready = folder.Ok() && tsumugi::platform::SetGameFolder(folder.Path());
  tsumugi::test::HeadlessAudio audio;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  if (!harness.ready) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  tsumugi::platform::MciCommand command;
  uint32_t error = 0;
  tsumugi::platform::ParseMciCommand(text, command, error);
  // Only names inside the game folder: a fuzzed name must not open files elsewhere.
  if (text.find('/') != std::string::npos || text.find('\\') != std::string::npos) return 0;
  harness.audio.Send(text);
  harness.audio.Advance(5);
  return 0;
}
