// The error log: the page observer writes each page as it is shown and flushes it, so the log
// is complete even when the run ends abruptly.
#include "app/error_log.h"

#include <cstdio>

#include "base/error_report.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace tsumugi {

namespace {

std::FILE* sLog = nullptr;

void OnErrorPage(int lineNumber, const char* fileName, const char* message,
                 const char* secondText) {
  if (sLog == nullptr) return;
  const std::string line = ErrorLogLine(lineNumber, fileName, message, secondText);
  std::fprintf(sLog, "%s\n", line.c_str());
  std::fflush(sLog);
}

}  // namespace

std::string ErrorLogLine(int lineNumber, const char* fileName, const char* message,
                         const char* secondText) {
  std::string line = std::to_string(lineNumber);
  for (const char* text : {fileName, message, secondText}) {
    line += '\t';
    line += platform::SjisToUtf8(text != nullptr ? text : "");
  }
  return line;
}

bool OpenErrorLog(const std::string& hostPath, std::string& error) {
  CloseErrorLog();
  sLog = std::fopen(hostPath.c_str(), "wb");
  if (sLog == nullptr) {
    error = "cannot create the error log " + hostPath;
    return false;
  }
  SetErrorPageObserver(&OnErrorPage);
  return true;
}

void CloseErrorLog() {
  SetErrorPageObserver(nullptr);
  if (sLog != nullptr) std::fclose(sLog);
  sLog = nullptr;
}

}  // namespace tsumugi
