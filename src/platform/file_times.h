// The last-write time of a game file as local calendar time (the slot lists' save times).
#pragma once

#include <string_view>

namespace tsumugi::platform {

/// A moment in local time.
struct LocalTime {
  int year = 0;
  int month = 0;  ///< 1 .. 12
  int day = 0;
  int hour = 0;
  int minute = 0;
};

/// The last-write time of a game file (Shift-JIS name) in the local time zone; false when it
/// is no regular file.
bool GameFileWriteTime(std::string_view sjisName, LocalTime& out);

}  // namespace tsumugi::platform
