// The error log of a run: one UTF-8 line per error page shown.
#pragma once

#include <string>

namespace tsumugi {

/// Creates the log file and hooks it to the error page. Each line: the line number as shown
/// on the page, the scenario file at the current stack level, the message and the second text,
/// separated by TABs. False with a message when the file cannot be created.
bool OpenErrorLog(const std::string& hostPath, std::string& error);

/// Unhooks and closes the log (also safe when none is open).
void CloseErrorLog();

/// One log line (without the line end) for a page, converted from Shift-JIS.
std::string ErrorLogLine(int lineNumber, const char* fileName, const char* message,
                         const char* secondText);

}  // namespace tsumugi
