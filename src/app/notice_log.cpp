// The notice log: the observer of notices writes and flushes a line per notice, so that the
// log is complete when a run ends abruptly.
#include "app/notice_log.h"

#include <cstdio>

#include "platform/encoding.h"
#include "text/notice.h"

namespace tsumugi {

namespace {

std::FILE* sLog = nullptr;

void OnNotice(const char* text1, const char* text2, const char* text3, const char* text4) {
  if (sLog == nullptr) return;
  std::fprintf(sLog, "%s\n", NoticeLogLine(text1, text2, text3, text4).c_str());
  std::fflush(sLog);
}

}  // namespace

std::string NoticeLogLine(const char* text1, const char* text2, const char* text3,
                          const char* text4) {
  std::string line;
  const char* texts[] = {text1, text2, text3, text4};
  for (int i = 0; i < 4; ++i) {
    if (texts[i] == nullptr) continue;
    std::string text = platform::SjisToUtf8(texts[i]);
    for (char& c : text) {
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    if (i > 0) line += '\t';
    line += text;
  }
  return line;
}

bool OpenNoticeLog(const std::string& hostPath, std::string& error) {
  CloseNoticeLog();
  sLog = std::fopen(hostPath.c_str(), "wb");
  if (sLog == nullptr) {
    error = "cannot create the notice log " + hostPath;
    return false;
  }
  SetNoticeObserver(&OnNotice);
  return true;
}

void CloseNoticeLog() {
  SetNoticeObserver(nullptr);
  if (sLog != nullptr) std::fclose(sLog);
  sLog = nullptr;
}

}  // namespace tsumugi
