// The save-anywhere snapshot: the engine state, the variables and the layers that cannot be
// rebuilt from picture files, written into a folder of the save folder and put back from it,
// with the sounds started again. What other subsystems do for it comes through SnapshotLinks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace tsumugi {

/// The working snapshot, rewritten each time the system screen opens.
inline constexpr const char* kWorkingSnapshot = "temp00";
/// Number of files a snapshot folder may hold.
inline constexpr int kSnapshotFileCount = 14;
/// The files of a snapshot folder in their order ("doko_sys", "data", then the 12 layers).
const std::vector<std::string>& SnapshotFileNames();

/// WriteSnapshot's results besides the layer files' numbers (11-18, 31-34).
inline constexpr int kSnapshotNoRoom = -1;      ///< too little free space, or no save folder
inline constexpr int kSnapshotNoFolder = 1;     ///< the snapshot folder cannot be made
inline constexpr int kSnapshotStateFailed = 2;  ///< "doko_sys" failed
inline constexpr int kSnapshotVarsFailed = 3;   ///< "data" failed
/// Free bytes below which a snapshot is refused.
inline constexpr uint64_t kSnapshotMinFreeBytes = 30000000;

/// RestoreLayers' kinds of failure.
inline constexpr int kDamageScroll = 1;
inline constexpr int kDamageSurfaceFile = 2;
inline constexpr int kDamagePictureFile = 3;
inline constexpr int kDamageMap = 100;

/// The work of other subsystems a snapshot needs, connected by the host. A null entry does
/// nothing (a loader counts as failing, a restore of map surfaces as succeeding).
struct SnapshotLinks {
  /// The notice box (width and up to four texts).
  void (*showNotice)(int width, const char* t1, const char* t2, const char* t3,
                     const char* t4) = nullptr;
  /// Free bytes on the game folder's disk.
  uint64_t (*freeSpace)() = nullptr;
  /// A bitmap file by its full name into a surface's width x height area; 1 loaded, 0 not.
  int (*loadBitmap)(platform::Surface& surface, const char* name, int width, int height) = nullptr;
  /// True when the JPEG file of a full picture name exists.
  bool (*jpegExists)(const char* name) = nullptr;
  /// Decodes a full picture name's JPEG file into a surface; false when it failed.
  bool (*loadJpeg)(const char* name, platform::Surface& surface) = nullptr;
  /// Loads scroll picture 1, 2 or 3 from a full picture name; false when nothing was found.
  bool (*loadScrollPicture)(int which, const char* name) = nullptr;
  /// The colour map after the layers came back.
  void (*rebuildColorMap)() = nullptr;
  /// The map mode's surfaces; false when they could not be restored.
  bool (*restoreMapSurfaces)() = nullptr;
  /// Stops every sound channel.
  void (*stopAllSounds)() = nullptr;
  /// Plays a wave file (full name with extension) looping.
  void (*playWaveLoop)(const char* fileName) = nullptr;
  /// Plays the looping MIDI music again (full name with extension).
  void (*restartMidi)(const char* fileName) = nullptr;
  /// Makes the MP3 copy again from a full name with extension and starts it as the loop does.
  void (*restartMp3)(const char* fileName) = nullptr;
  /// Sends an MCI command; its result code (0 success).
  uint32_t (*sendMci)(const char* command) = nullptr;
  /// Loads a typing-game key sound (1 the miss sound, 2 the hit sound) into memory; false when
  /// no data came (the game then plays it from the file).
  bool (*loadTypingSound)(int which, const char* fileName) = nullptr;
  /// What the other subsystems derive from the restored state (the fonts first).
  void (*rebuildAfterRestore)() = nullptr;
};

/// Sets the links (the host's ConnectSubsystems).
void SetSnapshotLinks(const SnapshotLinks& links);
/// The links in use.
const SnapshotLinks& CurrentSnapshotLinks();

/// The game name of a snapshot folder inside the save folder.
std::string SnapshotFolderName(const char* snapshot);

/// Writes the snapshot of the running game into its folder of the save folder. 0, or the
/// result of the step that failed.
int WriteSnapshot(const char* snapshot);
/// Deletes the 14 snapshot files that exist as files in a snapshot folder (a game name).
void ClearSnapshotFolder(const std::string& folder);

/// Loads a picture (full name) into a layer: the JPEG file when one exists, else the bitmap
/// file. 0 success; 1 no name or the bitmap did not load; 2 the JPEG did not decode.
int ReloadPicture(platform::Surface& layer, const char* name, int width, int height);

/// Puts the layers back from a snapshot and the picture files named in the state. 0, or the
/// kind of the last failure; damage receives its text.
int RestoreLayers(const char* snapshot, std::string& damage);
/// Starts the looping sounds of the restored state again. 0, 3 (MP3), 4 (CD) or 5 (typing
/// sounds); problem receives the text.
int RestoreSounds(std::string& problem);
/// Restores a snapshot: 1 no such folder; 2 its system state file unreadable (the state as it
/// was); 0 restored; -1 restored, but a layer could not be.
int RestoreSnapshot(const char* snapshot);

}  // namespace tsumugi
