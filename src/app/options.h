// The player's command line: tsumugi [options] [GAME_DIR], or tsumugi /sweep PID.
#pragma once

#include <cstdint>
#include <string>

namespace tsumugi {

/// Everything the command line says. Paths are absolute (resolved against the folder the
/// program was started in).
struct Options {
  bool sweeper = false;         ///< the command line begins with the sweeper switch
  std::string commandLine;      ///< the arguments joined by blanks
  std::string gameFolder;       ///< GAME_DIR; empty: the executable's folder
  int windowModeOverride = -1;  ///< --window 1, --fullscreen 0, otherwise -1
  int scale = 0;                ///< --scale N; 0: the largest that fits
  bool headless = false;        ///< --headless
  std::string scriptPath;       ///< --script FILE
  uint32_t tickMs = 1;          ///< --tick-ms N: virtual milliseconds per frame tick
  int64_t maxTicks = 0;         ///< --max-ticks N; 0: no limit
  std::string errorLogPath;     ///< --error-log FILE
  std::string textLogPath;      ///< --text-log FILE: every text line drawn
  std::string noticeLogPath;    ///< --notice-log FILE: every notice shown
  std::string frameLogPath;     ///< --frame-log FILE: every composed frame
  bool answerYes = true;        ///< --answer yes|no for headless message boxes
  std::string soundFont;        ///< --soundfont FILE (for MIDI music)
  std::string audioCapture;     ///< --audio-capture FILE.wav: the mix, rendered without a device
  std::string audioLog;         ///< --audio-log FILE: every multimedia request
  int waveOutDevices = 2;       ///< --wave-out-devices N
  bool help = false;            ///< --help
  bool version = false;         ///< --version
};

/// Parses argv. False with a message in error for an unknown option, a missing or bad value,
/// --window with --fullscreen, a second GAME_DIR, or a GAME_DIR that is not a folder or cannot
/// be looked at (the error then gives the system's reason, such as a name too long).
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

/// The usage text.
const char* UsageText();

}  // namespace tsumugi
