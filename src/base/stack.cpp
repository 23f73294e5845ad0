// Storage of the scenario stack.
#include "base/stack.h"

#include <cstdio>
#include <cstring>

#include "state/engine_state.h"

namespace tsumugi {

ScenarioStackLevel ScenarioStack[kScenarioStackLevels];

const char* CurrentScenarioName() {
  if (g.StackLevel < 0 || g.StackLevel >= kScenarioStackLevels) return "";
  return ScenarioStack[g.StackLevel].name;
}

void SetScenarioName(int level, const char* name) {
  if (level < 0 || level >= kScenarioStackLevels) return;
  // The name passes through "%s" so that a percent sign in it stays plain text; a name of 210
  // bytes or more keeps its first 209.
  std::snprintf(ScenarioStack[level].name, sizeof ScenarioStack[level].name, "%s", name);
}

// Leaves g.StackLevel as it is.
void ResetScenarioStack() { std::memset(ScenarioStack, 0, sizeof ScenarioStack); }

}  // namespace tsumugi
