// Sub-scenario calls over the scenario stack: ＃別シナリオ, the right-click scenario and the
// choice scenario, their returns, and the right-click settings commands.
#pragma once

namespace tsumugi {

/// Kinds of CallScenario.
inline constexpr int kCallOtherScenario = 1;  ///< ＃別シナリオ (name and label on the next lines)
inline constexpr int kCallRightClick = 2;      ///< right-click scenario or built-in system screen
inline constexpr int kCallChoiceScenario = 3;  ///< the choice scenario of a choice

/// Calls a scenario of the given kind: pushes the caller (or goes back to a level that already
/// holds the scenario), loads it and starts it at its line 0 (or after a label). 1 called,
/// 0 failed (already reported; the caller's text stays loaded).
int CallScenario(int kind);

/// 0 when the file-name parts (after the last "\") of a and b are equal.
int CompareFileNames(const char* a, const char* b);

/// Leaves a running choice scenario: back to the level it was called from, the caller's file
/// reloaded, g.CurrentLine at the choice command's line.
void ReturnFromChoiceScenario();

/// Command ＃別シナリオ (also ラベル, 自己 and 自己オフ).
void OtherScenarioCommand();

/// Command ＃右クリックシナリオ: the next line names the game's own right-click scenario.
void RightClickScenarioCommand();

/// Opens the system screen (set by the host; nullptr: the forced opening does nothing).
using SystemScreenOpener = void (*)();
/// Sets the opener of ＃どこでもセーブ強制.
void SetSystemScreenOpener(SystemScreenOpener opener);

/// Command ＃どこでもセーブ / ＃どこでもセーブオフ / ＃どこでもセーブ強制.
void SaveAnywhereCommand();

}  // namespace tsumugi
