// Folder replacement by exchange: the copies, the syncs, the swap and the recovery after a
// crash. Each durable copy and each rename is one step of the test kill switch.
#include "platform/folder_swap.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tsumugi::platform {

namespace {

// Zero switches the kill off, since StepDone tests for a positive value first.
int sKillAfterStep = 0;
bool sRefuseExchange = false;
int sStepsDone = 0;

// Runs after a step has finished, so a kill at N leaves exactly N steps done, and SIGKILL lets no
// cleanup run, much like a crash. With three files copied, 3 dies with the new folder filled and
// the target untouched; 4 dies just after the exchange, before the old files are deleted.
void StepDone() {
  ++sStepsDone;
  if (sKillAfterStep > 0 && sStepsDone == sKillAfterStep) raise(SIGKILL);
}

// A file's own fsync does not cover its name; syncing the folder makes created and renamed entries
// durable.
void SyncPath(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// "saves/slot1" gives "saves", "slot1" gives "." and "/slot1" gives "/". Paths must come without a
// trailing slash, or BaseOf would return an empty name.
std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// lstat does not follow links, so a link to a folder is no folder here, and a replacement refuses
// it as source or target.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Copies a regular file into a new file, synced, with the source's modification time.
bool CopyDurable(const std::string& from, const std::string& to) {
  // The caller's lstat may be out of date by now: O_NOFOLLOW refuses a link, O_NONBLOCK keeps a
  // FIFO from blocking the open, and fstat checks the file actually opened.
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (in < 0) return false;
  struct stat st {};
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return false;
  }
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    // write may take only part of the block, so the rest is offered again from where it stopped.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  // Set after the last write, which would change the modification time again, and before fsync, so
  // that the times are synced too.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ok = ok && futimens(out, times) == 0;
  ok = ok && fsync(out) == 0;
  // close stands first so that it runs even when an earlier step failed.
  ok = (close(out) == 0) && ok;
  close(in);
  if (!ok) unlink(to.c_str());
  return ok;
}

// Both names exist throughout the exchange, so a crash never finds the target missing.
bool Exchange(const std::string& a, const std::string& b) {
  if (sRefuseExchange) return false;
  return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

void SetFolderSwapTestHooks(int killAfterStep, bool refuseExchange) {
  sKillAfterStep = killAfterStep;
  sRefuseExchange = refuseExchange;
  sStepsDone = 0;
}

void RemoveNamedFilesAndFolder(const std::string& folder, const std::vector<std::string>& names) {
  // Names that are absent are passed over, and rmdir fails on a folder still holding other files,
  // which keeps them.
  for (const std::string& name : names) unlink((folder + "/" + name).c_str());
  rmdir(folder.c_str());
}

int ReplaceFolderWithCopies(const std::string& fromFolder, const std::string& toFolder,
                            const std::vector<std::string>& names) {
  if (!IsFolder(fromFolder)) return kFolderSwapNoSource;
  const std::string parent = ParentOf(toFolder);
  const std::string base = BaseOf(toFolder);
  // Both siblings share the target's parent, so the renames stay beside it: "saves/slot1" is
  // filled as "saves/.tsumugi-new.slot1".
  const std::string fresh = parent + "/" + kSwapNewPrefix + base;
  const std::string old = parent + "/" + kSwapOldPrefix + base;
  if (Exists(toFolder) && !IsFolder(toFolder)) return kFolderSwapRefused;
  // If a stale folder holds files outside names it survives this, and the mkdir below then fails.
  if (Exists(fresh)) RemoveNamedFilesAndFolder(fresh, names);
  if (mkdir(fresh.c_str(), 0777) != 0) return kFolderSwapNoWorkFolder;
  for (const std::string& name : names) {
    const std::string source = fromFolder + "/" + name;
    struct stat st {};
    // A name the source lacks is skipped, so the target loses its old copy of that file in the
    // swap.
    if (lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (!CopyDurable(source, fresh + "/" + name)) {
      RemoveNamedFilesAndFolder(fresh, names);
      return kFolderSwapCopyFailed;
    }
    StepDone();
  }
  // The copies' names must be on disk before the folder takes the target's name.
  SyncPath(fresh);
  std::string leftover;
  if (!IsFolder(toFolder)) {
    if (rename(fresh.c_str(), toFolder.c_str()) != 0) {
      RemoveNamedFilesAndFolder(fresh, names);
      return kFolderSwapRefused;
    }
    StepDone();
  } else if (Exchange(fresh, toFolder)) {
    StepDone();
    // After the exchange the old contents sit under the new-prefix name.
    leftover = fresh;
  } else {
    // Between these two renames the target name is missing; RecoverFolderSwaps repairs a crash
    // there by moving the old folder back.
    if (rename(toFolder.c_str(), old.c_str()) != 0) {
      RemoveNamedFilesAndFolder(fresh, names);
      return kFolderSwapRefused;
    }
    StepDone();
    if (rename(fresh.c_str(), toFolder.c_str()) != 0) {
      rename(old.c_str(), toFolder.c_str());
      RemoveNamedFilesAndFolder(fresh, names);
      return kFolderSwapRefused;
    }
    StepDone();
    leftover = old;
  }
  // The swap must be durable before the old files are deleted, or a power loss could undo the
  // renames and bring back an emptied folder.
  SyncPath(parent);
  if (!leftover.empty()) {
    RemoveNamedFilesAndFolder(leftover, names);
    SyncPath(parent);
  }
  return kFolderSwapOk;
}

void RecoverFolderSwaps(const std::string& parentFolder, const std::vector<std::string>& names) {
  DIR* dir = opendir(parentFolder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> olds;
  std::vector<std::string> fresh;
  const std::string_view newPrefix = kSwapNewPrefix;
  const std::string_view oldPrefix = kSwapOldPrefix;
  // Names are gathered first because renaming or removing entries during readdir could change what
  // it returns.
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, oldPrefix.size()) == oldPrefix) olds.emplace_back(name);
    if (name.substr(0, newPrefix.size()) == newPrefix) fresh.emplace_back(name);
  }
  closedir(dir);
  if (olds.empty() && fresh.empty()) return;
  for (const std::string& name : olds) {
    const std::string from = parentFolder + "/" + name;
    // ".tsumugi-old.slot1" yields "slot1".
    const std::string slot = parentFolder + "/" + name.substr(oldPrefix.size());
    if (!IsFolder(from)) continue;
    // The old slot was moved aside and the new one never took its name: it is the save.
    if (!Exists(slot) && rename(from.c_str(), slot.c_str()) == 0) continue;
    RemoveNamedFilesAndFolder(from, names);
  }
  // Such a folder holds unfinished copies, copies never swapped in, or the old contents after an
  // exchange.
  for (const std::string& name : fresh) {
    const std::string path = parentFolder + "/" + name;
    if (IsFolder(path)) RemoveNamedFilesAndFolder(path, names);
  }
  SyncPath(parentFolder);
}

}  // namespace tsumugi::platform
