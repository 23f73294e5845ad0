// Fuzz target: any option line through the colour-map choice's option reader, into any slot:
// no crash, no read past the line, and a stored name is one of the 27 colour names with hover
// names cut to their slots. Input: a slot byte, then the line (cut to a scenario line's size).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/scenario_text.h"
#include "choice/color_choice.h"
#include "host/engine_lifecycle.h"
#include "state/engine_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tsumugi;
  if (size == 0) return 0;
  static const bool reset = [] {
    ResetAll();
    return true;
  }();
  (void)reset;
  const int slot = data[0] % 101;
  std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
  line = line.substr(0, std::min(line.find('\0'), static_cast<size_t>(kScenarioSlotSize - 1)));
  g.ErrorShowing = 0;
  if (ReadColorOption(line.c_str(), slot) == 1) {
    bool known = false;
    for (int i = 0; i < kColorNameCount; ++i) {
      known = known || std::strcmp(g.G_SenIro[slot], ColorOptionName(i)) == 0;
    }
    if (!known || std::strlen(g.G_SenOto[slot]) >= sizeof g.G_SenOto[slot] ||
        std::strlen(g.G_SenEiz[slot]) >= sizeof g.G_SenEiz[slot]) {
      std::abort();
    }
  }
  return 0;
}
