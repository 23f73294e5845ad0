// File times through stat and localtime_r.
#include "platform/file_times.h"

#include <sys/stat.h>

#include <ctime>
#include <string>

#include "platform/files.h"

namespace tsumugi::platform {

// Fills out only after the stat and the time conversion have both succeeded, so a false return
// leaves it untouched.
bool GameFileWriteTime(std::string_view sjisName, LocalTime& out) {
  const std::string path = ResolveGamePath(sjisName);
  struct stat st {};
  // stat follows links, so a link to a regular file passes.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::tm local{};
  const std::time_t seconds = st.st_mtim.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr) return false;
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  return true;
}

}  // namespace tsumugi::platform
