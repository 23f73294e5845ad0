// The one loaded scenario: 5000 line slots of 105 bytes (NUL-terminated Shift-JIS, at most 94
// bytes each). g.LineCount slots belong to the loaded file; g.CurrentLine is the next line.
#pragma once

namespace tsumugi {

inline constexpr int kScenarioSlots = 5000;
inline constexpr int kScenarioSlotSize = 105;

/// The line table.
// NOLINTNEXTLINE(readability-identifier-naming): the engine's own name, kept as it is
extern char ScenarioText[kScenarioSlots][kScenarioSlotSize];

/// Slot i as a string; an empty string for an index outside the table.
const char* ScenarioLine(int i);

}  // namespace tsumugi
