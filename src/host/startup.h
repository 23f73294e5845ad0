// The start-up sequence: game folder, checks, settings and questions, window and display,
// the start scenario; or, with the sweeper switch, only the sweeper.
#pragma once

#include <string>
#include <string_view>

namespace tsumugi {

/// What the entry point hands to start-up.
struct StartupOptions {
  /// The game folder (a host path); empty: the executable's folder (the sweeper: the current
  /// folder, which it inherits from the game that started it).
  std::string gameFolder;
  /// The program's arguments joined by blanks, as the system's command line.
  std::string commandLine;
  /// -1: the settings decide the window mode; 0 full screen; 1 windowed.
  int windowModeOverride = -1;
};

/// True when the command line begins with "/sweep " (letter case ignored over those 7
/// characters); pid is then the number that follows.
bool IsSweeperCommandLine(std::string_view commandLine, int& pid);

/// Runs start-up up to the main loop. Returns true when the main loop is to be entered;
/// otherwise the program ends with exitCode (0 after a failed step, the sweeper's result).
bool RunStartup(const StartupOptions& options, int& exitCode);

}  // namespace tsumugi
