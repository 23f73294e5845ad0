// The multimedia request log (--audio-log FILE): one UTF-8 line per request, tab-separated:
// the clock's milliseconds, the request text, the result code, the reply. Our own code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace tsumugi::platform {

/// The log. Request may be called from any thread.
class AudioLog {
 public:
  AudioLog() = default;
  ~AudioLog();
  AudioLog(const AudioLog&) = delete;
  AudioLog& operator=(const AudioLog&) = delete;

  /// Opens (replaces) the log file. False with the system's reason in error.
  bool Open(const std::string& path, std::string& error);
  /// Writes one line; textSjis and replySjis are Shift-JIS. Nothing when not open.
  void Request(std::string_view textSjis, uint32_t result, std::string_view replySjis);
  /// Writes a note of the service itself (UTF-8), as a request line with result 0.
  void Note(std::string_view utf8);

 private:
  std::mutex mLock;
  std::FILE* mFile = nullptr;
};

}  // namespace tsumugi::platform
