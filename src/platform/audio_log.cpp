// The multimedia request log.
#include "platform/audio_log.h"

#include <cerrno>
#include <cstring>

#include "platform/encoding.h"
#include "platform/platform.h"

namespace tsumugi::platform {

namespace {

// Tabs and line ends inside a field would break the line's columns.
std::string Field(std::string_view sjis) {
  std::string utf8 = SjisToUtf8(sjis);
  // Replacing after the conversion is sound because every byte of a multi-byte UTF-8 character is
  // 0x80 or above, so none is mistaken for a control character.
  for (char& c : utf8) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return utf8;
}

}  // namespace

AudioLog::~AudioLog() {
  if (mFile) std::fclose(mFile);
}

bool AudioLog::Open(const std::string& path, std::string& error) {
  std::lock_guard<std::mutex> lock(mLock);
  // Opening again replaces the log. If the new file cannot be opened, mFile is null and later
  // requests write nothing.
  if (mFile) std::fclose(mFile);
  mFile = std::fopen(path.c_str(), "w");
  if (!mFile) {
    error = "cannot write the audio log \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  return true;
}

void AudioLog::Request(std::string_view textSjis, uint32_t result, std::string_view replySjis) {
  std::lock_guard<std::mutex> lock(mLock);
  if (!mFile) return;
  const std::string text = Field(textSjis);
  const std::string reply = Field(replySjis);
  std::fprintf(mFile, "%u\t%s\t%u\t%s\n", Plat().clock->Ticks(), text.c_str(), result,
               reply.c_str());
  // Flushed after each line, so the log is complete up to the last request even if the program
  // dies.
  std::fflush(mFile);
}

void AudioLog::Note(std::string_view utf8) {
  std::lock_guard<std::mutex> lock(mLock);
  if (!mFile) return;
  // The precision is needed because a string_view need not end in a zero byte. The fixed 0 and
  // empty reply keep the four columns of Request.
  std::fprintf(mFile, "%u\t%.*s\t0\t\n", Plat().clock->Ticks(), static_cast<int>(utf8.size()),
               utf8.data());
  std::fflush(mFile);
}

}  // namespace tsumugi::platform
