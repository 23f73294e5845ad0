// The headless input script: one command a line, "#" comments and blank lines ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tsumugi {

/// What a script line does.
enum class ScriptOp {
  kClick,      ///< click X Y: left button down at picture coordinates (after a move there)
  kRClick,     ///< rclick X Y: right button down (after a move there)
  kMove,       ///< move X Y
  kKey,        ///< key NAME
  kType,       ///< type TEXT: the text (UTF-8) typed into the text input box, or the typing
               ///< game's keys, one key-down per character
  kWait,       ///< wait MS: let MS ms of clock pass before the next line
  kShot,       ///< shot FILE.png: the last presented frame
  kDumpState,  ///< dump-state FILE: the system state file
  kDumpVars,   ///< dump-vars FILE: the variable save file (plain)
  kQuit,       ///< quit: the quit path
};

/// One parsed script line.
struct ScriptCommand {
  ScriptOp op = ScriptOp::kQuit;
  int x = 0;
  int y = 0;
  int key = 0;       ///< virtual-key code
  uint32_t ms = 0;   ///< wait
  std::string path;  ///< shot, dump-state: an absolute host path
  std::string text;  ///< type: the text, UTF-8
  int lineNumber = 0;
};

/// Parses a script. Relative file names are taken relative to baseFolder. On a malformed
/// line: false, with "line N: what is wrong" in error.
bool ParseScript(std::string_view text, const std::string& baseFolder,
                 std::vector<ScriptCommand>& commands, std::string& error);

/// Reads and parses a script file; a file that cannot be read is an error too.
bool LoadScript(const std::string& path, const std::string& baseFolder,
                std::vector<ScriptCommand>& commands, std::string& error);

/// The virtual-key code of a key name (Enter Escape Space Ctrl Shift Up Down Left Right F1
/// Backspace Delete Home End, a letter or a digit; letters in either case), or 0.
int KeyCodeFromName(std::string_view name);

}  // namespace tsumugi
