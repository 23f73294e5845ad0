// Finding the start scenario, reading a scenario file into the line table, normalising branch
// labels and block ends, and the built-in scenario of the system screen.
#pragma once

namespace tsumugi {

/// Most lines a scenario may have.
inline constexpr int kMaxScenarioLines = 4500;
/// A line may hold at most this many bytes minus one (TABs and the line end not counted).
inline constexpr int kMaxLineBytes = 95;
/// The start scenario's file name.
inline constexpr const char* kStartScenarioName = "start.st1";

/// Looks for "start.st1" (a file, not a folder) in the game folder. Found: turns on en_code,
/// sets the seven scrambled-file extensions and names stack level 0; returns 1. Missing: a
/// message box, returns 0.
int FindStartScenario();

/// Reads a scenario file into the line table and sets g.LineCount; 1 on success. A file that
/// cannot be opened is reported and leaves the table as it was (0). A file with too many or
/// too long lines is reported three times with waits and the program quits (0).
int LoadScenario(const char* name);

/// Rewrites numbered branch labels to "＃" plus half-width digits and block ends to exactly
/// "＃＃＃＃", for slots 0 to g.LineCount inclusive.
void NormalizeLines();

/// Empties all slots of the line table (first byte of each set to 0).
void ClearScenarioText();

}  // namespace tsumugi
