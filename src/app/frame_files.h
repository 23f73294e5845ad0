// The files a script asks for: a screenshot of the last presented frame, the system state and
// the variables.
#pragma once

#include <string>

namespace tsumugi {

/// Writes the last presented frame as a PNG to a host path. False with a message when no frame
/// has been presented yet or the file cannot be written.
bool WriteShot(const std::string& hostPath, std::string& error);

/// Writes the system state file (text mode, as a snapshot's "doko_sys") to a host path.
bool DumpState(const std::string& hostPath, std::string& error);

/// Writes the variable save file of the current variables, stack and line (plain, CR LF) to a
/// host path.
bool DumpVars(const std::string& hostPath, std::string& error);

}  // namespace tsumugi
