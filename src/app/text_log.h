// The text log of a run (the "text hook"): one UTF-8 line per dialogue or full-screen text line
// drawn, for tests that read text without pixels and for speech and translation tools.
#pragma once

#include <cstdint>
#include <string>

#include "text/dialogue.h"

namespace tsumugi {

/// Creates the log file and hooks it to the text drawing. Each line: the clock's milliseconds,
/// "dialogue" or "screen", and the text, separated by TABs. False with a message when the file
/// cannot be created.
bool OpenTextLog(const std::string& hostPath, std::string& error);

/// Unhooks and closes the log (also safe when none is open).
void CloseTextLog();

/// One log line (without the line end), converted from Shift-JIS; TABs and line breaks in the
/// text become blanks so that a line stays one line.
std::string TextLogLine(uint32_t milliseconds, TextLineKind kind, const std::string& sjis);

}  // namespace tsumugi
