// The system state file: a text dump of every variable of the system state table, written into
// each snapshot ("doko_sys") and read back when a snapshot is restored.
#pragma once

#include <string_view>

namespace tsumugi {

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

/// Results of ReadSystemState and WriteSystemState.
enum SystemStateResult : int {
  kSystemStateOk = 0,
  kSystemStateCannotOpen = 1,     ///< the file cannot be created or opened
  kSystemStateWriteFailed = 2,    ///< a write failed
  kSystemStateBadStart = 2001,    ///< the first line is not the start marker
  kSystemStateBadCount = 2002,    ///< the entry count is below 0 or above 10000
  kSystemStateBadEnd = 2003,      ///< the line after the entries is not the end marker
  kSystemStateReadFailed = 2004,  ///< the file ended (or a read failed) inside the entries
};

/// The marker lines of the file.
inline constexpr std::string_view kSystemStateStart = "#TUMU_SYS_DATA_START";
inline constexpr std::string_view kSystemStateEnd = "#TUMU_SYS_DATA_END";
/// Largest entry count a file may declare.
inline constexpr int kMaxSystemStateEntries = 10000;
/// Most bytes of a line that the reader keeps (the longest string buffer is 1000 bytes).
inline constexpr size_t kSystemStateLineKeep = 1024;

/// Writes the system state file `name` (game folder, text mode). 0 or a non-zero result.
int WriteSystemState(const char* name);
/// Writes the system state to an open text stream (the stream stays open).
int WriteSystemState(platform::TextWriter& out);

/// Reads the system state file `name` and applies every entry it knows, as read. 0, 2001, 2002,
/// 2003 or another non-zero result; entries read before a failure stay applied.
int ReadSystemState(const char* name);
/// Reads the system state from an open text stream.
int ReadSystemState(platform::TextReader& in);

}  // namespace tsumugi
