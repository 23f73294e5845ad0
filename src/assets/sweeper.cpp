// The temporary-file sweeper. It runs in a process of its own after the start-up steps that
// make the game folder current, so the relative names below refer to the game's folder.
#include "assets/sweeper.h"

#include <cstdio>

#include "base/asset_files.h"
#include "platform/files.h"
#include "platform/process.h"

namespace tsumugi {

int SweepTemporaries(int pid) {
  // The game may still be writing or playing its temporaries; only delete after it is gone.
  // An id that names no single other process (0 or negative would name process groups, our
  // own id would never end) gives no wait, like an id whose process has already ended.
  if (pid > 0 && pid != platform::CurrentProcessId()) platform::WaitForProcessEnd(pid);
  for (int i = 0; i < kMovieTemporaryCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "av_deco%d", i);
    if (FileExists(name) == 2) platform::DeleteGameFile(name);
  }
  return 0;
}

}  // namespace tsumugi
