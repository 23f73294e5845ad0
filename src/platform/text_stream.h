// Windows text-mode streams over game files: reading turns CR LF into LF and ends at a byte
// 0x1A; writing turns LF into CR LF and replaces its file only when the whole text is written.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tsumugi::platform {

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
  /// The text goes to a FileReplacement: the file is replaced when Close succeeds, and stays as
  /// it was after any failure.
  static std::unique_ptr<TextWriter> Create(std::string_view sjisName);
  /// Creates (or replaces) a host path the same way.
  static std::unique_ptr<TextWriter> CreateHost(const std::string& hostPath);
  /// Writes bytes with LF translated. Returns false on a write error.
  bool Write(std::string_view bytes);
  /// printf-style write.
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  /// Writes into a stream that is already open, closing it at Close (tests write to devices).
  static std::unique_ptr<TextWriter> OverStream(std::FILE* stream);
  /// True when any write failed so far.
  bool Failed() const { return mError; }
  /// Flushes, closes and replaces the target; false when that or any write failed (the target
  /// then stays as it was).
  bool Close();
  /// True when Close failed to close (or replace) the file, whether or not a write failed first.
  bool CloseFailed() const { return mCloseFailed; }

 private:
  /// Only Create and CreateHost make writers.
  struct Key {
    explicit Key() = default;
  };

 public:
  /// Takes over a replacement being written (callable only with the private key).
  TextWriter(Key, std::unique_ptr<FileReplacement> file);
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

 private:
  std::unique_ptr<FileReplacement> mReplacement;
  std::FILE* mFile;
  bool mError = false;
  bool mCloseFailed = false;
};

}  // namespace tsumugi::platform
