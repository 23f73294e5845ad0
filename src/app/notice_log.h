// The notice log of a run: one UTF-8 line per notice box shown, its texts separated by TABs,
// for tests of the save screens.
#pragma once

#include <string>

namespace tsumugi {

/// Creates the log file and hooks it to the notices. False with a message when the file cannot
/// be created.
bool OpenNoticeLog(const std::string& hostPath, std::string& error);

/// Unhooks and closes the log (also safe when none is open).
void CloseNoticeLog();

/// One log line (without the line end): the texts given, converted from Shift-JIS, TABs and
/// line breaks inside them made blanks.
std::string NoticeLogLine(const char* text1, const char* text2, const char* text3,
                          const char* text4);

}  // namespace tsumugi
