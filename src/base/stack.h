// The scenario stack: the file name and return line of each level of nested sub-scenario
// calls. g.StackLevel is the level now loaded; level 0 is the start scenario.
#pragma once

namespace tsumugi {

/// Number of levels.
inline constexpr int kScenarioStackLevels = 1100;
/// Size of a level's file name buffer.
inline constexpr int kScenarioNameSize = 210;

/// One level: the scenario file as it was opened and the line after which it resumes.
struct ScenarioStackLevel {
  char name[kScenarioNameSize];  ///< NUL-terminated Shift-JIS file name
  int returnLine;                ///< execution resumes at returnLine + 1
};

/// The levels.
// NOLINTNEXTLINE(readability-identifier-naming): the engine's own name, kept as it is
extern ScenarioStackLevel ScenarioStack[kScenarioStackLevels];

/// The file name at g.StackLevel; "" when the level is out of range.
const char* CurrentScenarioName();

/// Sets the file name of a level (cut to the buffer size); ignored for a level out of range.
void SetScenarioName(int level, const char* name);

/// Empties every level (names and return lines).
void ResetScenarioStack();

}  // namespace tsumugi
