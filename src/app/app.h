// The player program: options, platform, start-up, the main loop or the script driver.
#pragma once

namespace tsumugi {

/// Runs the player with the program's arguments; returns the exit code: the quit message's
/// code (0), 0 after a failed start-up step, 2 for a bad command line or script, 3 when
/// --max-ticks ended the run.
int RunPlayer(int argc, const char* const* argv);

}  // namespace tsumugi
