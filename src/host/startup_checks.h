// The start-up checks made before the window exists: the depth of the game folder, a
// writable game disk with room for saves, and the free-space query.
#pragma once

#include <cstdint>
#include <string>

namespace tsumugi {

/// Longest game folder name (Shift-JIS bytes) that is accepted.
inline constexpr size_t kMaxGameFolderBytes = 151;
/// Free bytes below which the player is warned at start and snapshots are refused.
inline constexpr uint64_t kMinFreeDiskBytes = 30000000;

/// Records g.GameFolder (the platform game folder in Shift-JIS, no trailing separator). A name
/// longer than 151 bytes shows the two "too deep" boxes and gives 0 (start-up ends); else 1.
int CheckFolderDepth();

/// Checks that "dummy_test" can be created (and deletes it) and that the disk has at least
/// 30,000,000 bytes free, asking the player otherwise. 0 continue; 1 not writable; 2 the
/// player chose to end.
int CheckGameDisk();

/// Free bytes available to the program on the disk of a game folder name (Shift-JIS), or of
/// the game folder when pathOrEmpty is null or empty; 0 when it cannot be determined.
uint64_t FreeDiskSpace(const char* pathOrEmpty);

/// The function that measures free bytes at a host path (the platform's by default). Tests
/// replace it to reach the low-space branch; nullptr restores the default.
using FreeSpaceProbe = uint64_t (*)(const std::string& hostPath);
void SetFreeSpaceProbe(FreeSpaceProbe probe);

}  // namespace tsumugi
