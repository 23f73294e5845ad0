// The line table of the loaded scenario.
#include "base/scenario_text.h"

namespace tsumugi {

char ScenarioText[kScenarioSlots][kScenarioSlotSize];

const char* ScenarioLine(int i) {
  // Handlers look one line ahead for their parameters; reading past the table must not crash.
  if (i < 0 || i >= kScenarioSlots) return "";
  return ScenarioText[i];
}

}  // namespace tsumugi
