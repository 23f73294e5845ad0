// The built-in scenario of the system screen.
#pragma once

namespace tsumugi {

/// Loads the built-in system-screen scenario (185 lines, g.LineCount 187).
void LoadSystemScreenScenario();

}  // namespace tsumugi
