// Replacing a folder of named files so that a crash or a power loss at any moment leaves the
// old folder or the new one whole: the copies go into a fresh sibling folder, which is synced
// and then exchanged with the target in one rename. Our own code over POSIX (renameat2).
#pragma once

#include <string>
#include <vector>

namespace tsumugi::platform {

/// Name prefix of the sibling folder a replacement fills before the swap.
inline constexpr const char* kSwapNewPrefix = ".tsumugi-new.";
/// Name prefix the old folder takes when the exchange is refused and two renames are made.
inline constexpr const char* kSwapOldPrefix = ".tsumugi-old.";

/// Results of ReplaceFolderWithCopies.
enum FolderSwapResult : int {
  kFolderSwapOk = 0,
  kFolderSwapNoWorkFolder = 1,  ///< the sibling folder cannot be made (or a stale one removed)
  kFolderSwapCopyFailed = 2,    ///< a file could not be copied or synced
  kFolderSwapNoSource = 3,      ///< the source is no folder
  kFolderSwapRefused = 4,       ///< the target is no folder, or the renames failed
};

/// Test switches of the replacement (the test build's driver sets them): the process kills
/// itself with SIGKILL after the killAfterStep-th step of this run (a durable copy or a rename;
/// 0 never), and refuseExchange makes every exchange count as refused by the system.
void SetFolderSwapTestHooks(int killAfterStep, bool refuseExchange);

/// Copies each of names that is a regular file of fromFolder into a fresh sibling folder of
/// toFolder (kSwapNewPrefix + its name), each copy synced and keeping its source's modification
/// time, syncs that folder and swaps it in place of toFolder (an exchange; when the system
/// refuses, toFolder becomes kSwapOldPrefix + name, then the new folder toFolder), syncs the
/// parent, then deletes only names from the old folder and the old folder when it is empty.
/// A missing toFolder is simply created by the rename. Host paths.
int ReplaceFolderWithCopies(const std::string& fromFolder, const std::string& toFolder,
                            const std::vector<std::string>& names);

/// Puts right what a replacement cut short in parentFolder: an old folder goes back to its name
/// when that name is missing and is emptied of names and removed otherwise; a new folder is
/// emptied of names and removed. Creates nothing. Host path.
void RecoverFolderSwaps(const std::string& parentFolder, const std::vector<std::string>& names);

/// Deletes each of names from a host folder, then the folder itself when it is empty.
void RemoveNamedFilesAndFolder(const std::string& folder, const std::vector<std::string>& names);

}  // namespace tsumugi::platform
