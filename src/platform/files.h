// Game files: Windows names in Shift-JIS ("\" separators, letters matched without regard to
// case) resolved against the game folder, Windows text-mode streams (CR LF <-> LF, a byte 0x1A
// ends the input), and the few file operations the engine needs. Writes never leave the game
// folder. Our own code over POSIX; iconv (glibc) converts names.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tsumugi::platform {

/// Shift-JIS (code page 932) to UTF-8; bytes that do not convert are kept as they are.
std::string SjisToUtf8(std::string_view sjis);
/// The same conversion; returns false when some bytes did not convert (they are kept as they
/// are in utf8Out).
bool SjisToUtf8(std::string_view sjis, std::string& utf8Out);
/// UTF-8 to Shift-JIS; returns false (and a best-effort result) when a character has no mapping.
bool Utf8ToSjis(std::string_view utf8, std::string& sjisOut);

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

/// 0 = nothing found, 1 = a folder of that name, 2 = a file of that name.
int GameFileKind(std::string_view sjisName);

/// Deletes a file of the game folder; false when it does not exist or cannot be deleted.
bool DeleteGameFile(std::string_view sjisName);
/// Creates a folder in the game folder; true when it exists afterwards.
bool CreateGameFolder(std::string_view sjisName);
/// Renames a game file over another (atomic on one file system).
bool RenameGameFile(std::string_view fromSjis, std::string_view toSjis);
/// Free bytes available to this program on the disk of a host path (0 when unknown).
uint64_t FreeBytesAt(const std::string& hostPath);

/// A read stream in Windows text mode: CR LF becomes LF and a byte 0x1A ends the input.
class TextReader {
 public:
  ~TextReader();
  /// Opens a game file; nullptr when it cannot be opened (or is a folder).
  static std::unique_ptr<TextReader> Open(std::string_view sjisName);
  /// Opens a host path directly.
  static std::unique_ptr<TextReader> OpenHost(const std::string& hostPath);
  /// The next byte after translation, or -1 at the end (or after 0x1A, or on a read error).
  int Get();
  /// Reads one line like fgets with a buffer of bufSize bytes: at most bufSize - 1 bytes, the
  /// LF included when it fits. Returns false at the end with nothing read.
  bool ReadLine(std::string& line, size_t bufSize);
  /// True when a read error (not the end) happened.
  bool Failed() const { return mError; }

 private:
  /// Only Open and OpenHost make readers.
  struct Key {
    explicit Key() = default;
  };

 public:
  /// Takes over an open stream (callable only with the private key).
  TextReader(Key, std::FILE* f) : mFile(f) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

 private:
  std::FILE* mFile;
  bool mEnded = false;
  bool mError = false;
  int mPending = -2;
};

/// A write stream in Windows text mode: each LF is written as CR LF.
class TextWriter {
 public:
  ~TextWriter();
  /// Creates (or replaces) a game file; nullptr when that fails or the name leaves the folder.
  static std::unique_ptr<TextWriter> Create(std::string_view sjisName);
  /// Creates a host path directly.
  static std::unique_ptr<TextWriter> CreateHost(const std::string& hostPath);
  /// Writes bytes with LF translated. Returns false on a write error.
  bool Write(std::string_view bytes);
  /// printf-style write.
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  /// True when any write failed so far.
  bool Failed() const { return mError; }
  /// Flushes and closes; false when that failed (earlier write errors are Failed()'s).
  bool Close();

 private:
  /// Only Create and CreateHost make writers.
  struct Key {
    explicit Key() = default;
  };

 public:
  /// Takes over an open stream (callable only with the private key).
  TextWriter(Key, std::FILE* f) : mFile(f) {}
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

 private:
  std::FILE* mFile;
  bool mError = false;
};

/// Reads a whole game file as bytes (binary). False when it cannot be opened.
bool ReadGameFileBytes(std::string_view sjisName, std::string& bytesOut);
/// Writes a whole game file as bytes (binary), replacing it: the bytes go to a new file beside
/// it that is renamed over it, so a failed write leaves the old file intact. False on failure.
bool WriteGameFileBytes(std::string_view sjisName, std::string_view bytes);

}  // namespace tsumugi::platform
