// The text log: the observer of drawn text lines writes each line and flushes it, so that a
// tool reading the file follows the game as it plays and the log is complete when a run ends
// abruptly.
#include "app/text_log.h"

#include <cstdio>

#include "platform/encoding.h"
#include "platform/platform.h"

namespace tsumugi {

namespace {

std::FILE* sLog = nullptr;

void OnTextLine(TextLineKind kind, const std::string& sjis) {
  if (sLog == nullptr) return;
  const std::string line = TextLogLine(platform::Plat().clock->Ticks(), kind, sjis);
  std::fprintf(sLog, "%s\n", line.c_str());
  std::fflush(sLog);
}

}  // namespace

std::string TextLogLine(uint32_t milliseconds, TextLineKind kind, const std::string& sjis) {
  std::string text = platform::SjisToUtf8(sjis);
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return std::to_string(milliseconds) + '\t' +
         (kind == TextLineKind::kDialogue ? "dialogue" : "screen") + '\t' + text;
}

bool OpenTextLog(const std::string& hostPath, std::string& error) {
  CloseTextLog();
  sLog = std::fopen(hostPath.c_str(), "wb");
  if (sLog == nullptr) {
    error = "cannot create the text log " + hostPath;
    return false;
  }
  SetTextLineObserver(&OnTextLine);
  return true;
}

void CloseTextLog() {
  SetTextLineObserver(nullptr);
  if (sLog != nullptr) std::fclose(sLog);
  sLog = nullptr;
}

}  // namespace tsumugi
