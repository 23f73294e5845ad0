// Game files: Windows names in Shift-JIS ("\" separators, letters matched without regard to
// case) resolved against the game folder, replacing files whole, and the few file operations
// the engine needs. Writes never leave the game folder. Our own code over POSIX. Text-mode
// streams are in platform/text_stream.h, name conversion in platform/encoding.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tsumugi::platform {

/// Sets the game folder (UTF-8; links resolved) that relative game names resolve in, and makes
/// it the current directory. Clears the folder-listing cache. False when it is no folder.
bool SetGameFolder(const std::string& folder);
/// The game folder as set (UTF-8, no trailing "/").
const std::string& GameFolderPath();
/// Forgets cached folder listings (after the engine creates or deletes files).
void InvalidateListingCache();

/// Turns a game file name (Shift-JIS, "\" or "/" separators) into a host path: each component
/// is matched case-insensitively against the folder's entries, first as its UTF-8 form, then as
/// the raw bytes. Components that match nothing keep their UTF-8 form (for creating files).
/// As on Windows, trailing blanks and dots of a component are dropped, "." and ".." apply, and
/// the name ends at a NUL byte. Folder listings are cached; a cached listing is read again when
/// a name misses and the folder has changed since. For the main thread.
std::string ResolveGamePath(std::string_view sjisName);
/// Like ResolveGamePath, but fails (returns false) when the result would lie outside the game
/// folder: absolute names, drive letters and network names, ".." climbing out, the folder
/// itself, and links inside the folder that lead out of it. Every write goes through this.
bool ResolveGamePathForWrite(std::string_view sjisName, std::string& pathOut);

/// 0 = nothing found, 1 = a folder of that name, 2 = a file of that name. Only regular files
/// are files: a device, FIFO or socket of that name counts as nothing found.
int GameFileKind(std::string_view sjisName);

/// One entry of a folder listing.
struct FolderEntry {
  std::string nameSjis;  ///< the name in Shift-JIS (its raw bytes where it does not convert)
  bool folder = false;   ///< a folder (links followed); anything else counts as a file
};

/// The entries of a game folder as Windows enumerates "FOLDER\*.*": "." and ".." first, then
/// the rest sorted by name with ASCII letters compared without regard to case. False (and no
/// entries) when the name is no folder.
bool ListGameFolder(std::string_view sjisName, std::vector<FolderEntry>& entriesOut);

/// Deletes a file of the game folder; false when it does not exist or cannot be deleted.
bool DeleteGameFile(std::string_view sjisName);
/// Creates a folder in the game folder; true when it exists afterwards.
bool CreateGameFolder(std::string_view sjisName);
/// Renames a game file over another (atomic on one file system) and syncs the folder.
bool RenameGameFile(std::string_view fromSjis, std::string_view toSjis);
/// Free bytes available to this program on the disk of a host path (0 when unknown).
uint64_t FreeBytesAt(const std::string& hostPath);

/// Ending of the working file beside a file that is being replaced ("save1.dat.tmp~").
inline constexpr std::string_view kWorkingFileSuffix = ".tmp~";

/// Opens a regular file for reading without blocking on the open (a FIFO would wait for a
/// writer for ever); nullptr for folders, devices, FIFOs and sockets.
std::FILE* OpenRegularFile(const std::string& hostPath);

/// A new file that takes the place of a host path only when it is complete. The bytes go to a
/// working file beside the target (the path + kWorkingFileSuffix), created afresh after
/// whatever had that name is removed, so a link of that name can never carry the write to the
/// file it points at. Commit syncs the file, renames it over the target and syncs the folder,
/// so after a crash or a power loss the target is the old file or the new one, whole. An
/// uncommitted working file is removed.
class FileReplacement {
 public:
  /// Creates the working file; nullptr when that fails.
  static std::unique_ptr<FileReplacement> Begin(const std::string& targetPath);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  /// The working file's stream (binary).
  std::FILE* Stream() { return mFile; }
  /// Flushes, syncs and renames the working file over the target; false (and the working file
  /// removed, the target as it was) when any step fails.
  /// durable false (a work file the engine decodes from and deletes): the syncs are left out,
  /// the rename still makes the file appear whole or not at all.
  bool Commit(bool durable = true);
  /// Removes the working file; the target stays as it was. False when closing the working
  /// file failed.
  bool Abandon();
  /// A replacement with no target over a stream that is already open (a device such as
  /// /dev/full, for tests): Commit and Abandon only close it.
  static std::unique_ptr<FileReplacement> OverStream(std::FILE* stream);

 private:
  FileReplacement(std::FILE* f, std::string target, std::string working)
      : mFile(f), mTarget(std::move(target)), mWorking(std::move(working)) {}
  std::FILE* mFile;
  std::string mTarget;
  std::string mWorking;
};

/// Deletes the working files a killed run left in the game folder and its folders (names
/// ending in kWorkingFileSuffix, and the top-level names given, such as staging files).
/// Links are deleted, never followed. Returns how many were deleted.
int DeleteLeftoverWorkingFiles(const std::string* stagingNames, size_t stagingCount);

/// Most bytes ReadGameFileBytes takes unless told otherwise.
inline constexpr size_t kWholeFileReadLimit = size_t{64} << 20;
/// Most bytes CopyGameFile copies: a longer source (a huge sparse file, say) is refused rather
/// than copied into the game folder.
inline constexpr uint64_t kCopyLimit = uint64_t{1} << 30;

/// Reads a whole regular game file as bytes (binary). False when it cannot be opened, is no
/// regular file or holds more than maxBytes.
bool ReadGameFileBytes(std::string_view sjisName, std::string& bytesOut,
                       size_t maxBytes = kWholeFileReadLimit);
/// The same for a host path.
bool ReadHostFileBytes(const std::string& hostPath, std::string& bytesOut,
                       size_t maxBytes = kWholeFileReadLimit);
/// Writes a whole game file as bytes (binary), replacing it through a FileReplacement, so a
/// failed write leaves the old file intact. False on failure.
bool WriteGameFileBytes(std::string_view sjisName, std::string_view bytes);
/// Transforms a block of a copied file in place.
using BlockTransform = void (*)(unsigned char* data, size_t size);
/// Copies a regular game file to another game file (replaced through a FileReplacement) in
/// fixed-size blocks, applying transform (may be null) to each; every block but the last holds
/// a multiple of four bytes, so a transform by byte position modulo 4 sees the file whole.
/// False, with the destination as it was, when the source is no regular file, is empty or
/// longer than kCopyLimit, or a read or write fails. durable false for work files (see
/// FileReplacement::Commit).
bool CopyGameFile(std::string_view sourceSjis, std::string_view destinationSjis,
                  BlockTransform transform, bool durable = true);

}  // namespace tsumugi::platform
