// Writing and reading the variable save file.
#include "save/variable_save.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "base/asset_files.h"
#include "base/error_report.h"
#include "base/loader.h"
#include "base/number_text.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/variable_display_hooks.h"
#include "base/variable_store.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "platform/text_stream.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

constexpr const char* kHeader = u8"－－－－－－－－－－－－ツムギマルコ変数データ"_sj;
constexpr const char* kStringHeader = u8"－－－－－－－－－－－－ツムギマルコ文字変数データ"_sj;
constexpr const char* kHistoryHeader = u8"－－－－－－別シナリオ履歴"_sj;
constexpr const char* kLineHeader = u8"－－－－－今の行数"_sj;
constexpr const char* kFooter = u8"－－－－－－－－－－－－ツムギマルコデータ終了"_sj;

// What the structural checks look for in their lines.
constexpr std::string_view kHeaderMark = u8"－ツムギマルコ変数データ"_sj;
constexpr std::string_view kStringMark = u8"－ツムギマルコ文字変数データ"_sj;
constexpr std::string_view kHistoryMark = u8"－別シナリオ履歴"_sj;
constexpr std::string_view kLineMark = u8"－－－－－今の行数"_sj;
constexpr std::string_view kFooterMark = u8"－ツムギマルコデータ終了"_sj;

std::string FullName(const char* name) { return std::string(g.GameFolder) + "\\" + name; }

void AppendLine(std::string& text, std::string_view line) {
  text.append(line);
  text.push_back('\n');
}

void AppendNumber(std::string& text, long long value) { AppendLine(text, std::to_string(value)); }

SaveFileOpener sSaveFileOpener = nullptr;

// Writes the text to a game file, which is replaced only when the whole text is written (the
// writer stages it in a working file beside it). A close that fails is reported as such even
// after a failed write: that is what a full disk gives, since the close cannot flush either.
enum class WriteOutcome { kOk, kOpenFailed, kWriteFailed, kCloseFailed };
WriteOutcome WriteTextFile(const std::string& name, const std::string& text) {
  std::unique_ptr<platform::TextWriter> out =
      sSaveFileOpener != nullptr ? sSaveFileOpener(name) : platform::TextWriter::Create(name);
  platform::InvalidateListingCache();
  if (out == nullptr) return WriteOutcome::kOpenFailed;
  const bool written = out->Write(text);
  const bool closed = out->Close();
  if (written && closed) return WriteOutcome::kOk;
  return out->CloseFailed() ? WriteOutcome::kCloseFailed : WriteOutcome::kWriteFailed;
}

void ReportWriteFailure() {
  ErrorReport(u8"書き込みエラー発生"_sj, u8"何らかのマシントラブルが考えられます"_sj);
}

// The file as a line table: a line is at most 209 bytes, the file at most 23190 lines.
enum class ReadOutcome { kOk, kOpenFailed, kLineTooLong, kTooManyLines };
ReadOutcome ReadLines(const std::string& name, std::vector<std::string>& lines) {
  std::unique_ptr<platform::TextReader> in = platform::TextReader::Open(name);
  if (in == nullptr) return ReadOutcome::kOpenFailed;
  std::string line;
  bool open = false;  // a line has begun
  for (int c = in->Get(); c >= 0; c = in->Get()) {
    if (c == '\n') {
      if (static_cast<int>(lines.size()) >= kSaveFileMaxLines) return ReadOutcome::kTooManyLines;
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      continue;
    }
    open = true;
    if (static_cast<int>(line.size()) >= kSaveFileMaxLineBytes) return ReadOutcome::kLineTooLong;
    line.push_back(static_cast<char>(c));
  }
  if (open) {
    if (static_cast<int>(lines.size()) >= kSaveFileMaxLines) return ReadOutcome::kTooManyLines;
    lines.push_back(std::move(line));
  }
  // The engine's strings end at a NUL byte; what follows one is invisible to every check.
  for (std::string& l : lines) {
    const size_t nul = l.find('\0');
    if (nul != std::string::npos) l.resize(nul);
  }
  return ReadOutcome::kOk;
}

// Line k of the file, counted from 1; "" outside it.
class LineTable {
 public:
  explicit LineTable(const std::vector<std::string>& lines) : mLines(lines) {}
  std::string_view operator[](int64_t k) const {
    if (k < 1 || k > static_cast<int64_t>(mLines.size())) return {};
    return mLines[static_cast<size_t>(k - 1)];
  }
  int64_t Count() const { return static_cast<int64_t>(mLines.size()); }
  bool Has(int64_t k, std::string_view mark) const {
    return (*this)[k].find(mark) != std::string_view::npos;
  }
  int32_t Number(int64_t k) const { return LeadingInteger(std::string((*this)[k]).c_str()); }

 private:
  const std::vector<std::string>& mLines;
};

// The stack part of a resumed file, checked whole before anything of it is applied.
struct Resume {
  int top = 0;
  int64_t firstEntry = 0;  // line of entry 0's name
  int currentLine = 0;
};

bool ReadResume(const LineTable& file, int64_t historyLine, Resume& resume) {
  resume.top = file.Number(historyLine + 1);
  resume.firstEntry = historyLine + 2;
  if (resume.top < 0 || resume.top >= kScenarioStackLevels) return false;
  const int64_t afterEntries = resume.firstEntry + 2 * (static_cast<int64_t>(resume.top) + 1);
  if (afterEntries > file.Count()) return false;
  // A return line is a line of the table or -1, the one before line 0. Returning adds one to
  // it, so a number at the int limit would overflow there.
  for (int level = 0; level <= resume.top; ++level) {
    const int32_t returnLine = file.Number(resume.firstEntry + 2 * level + 1);
    if (returnLine < -1 || returnLine >= kScenarioSlots) return false;
  }
  for (int64_t k = afterEntries; k < file.Count(); ++k) {
    if (file.Has(k, kLineMark)) {
      resume.currentLine = file.Number(k + 1);
      return resume.currentLine >= 0 && resume.currentLine < kScenarioSlots;
    }
  }
  return false;
}

}  // namespace

std::string VariableSaveText() {
  std::string text;
  text.reserve(64 * 1024);
  AppendLine(text, kHeader);
  AppendNumber(text, NumericCount());
  for (int i = 0; i < NumericCount(); ++i) {
    AppendLine(text, NumericName(i));
    AppendNumber(text, NumericValue(i));
  }
  AppendLine(text, kStringHeader);
  AppendNumber(text, StringCount());
  for (int i = 0; i < StringCount(); ++i) {
    AppendLine(text, StringName(i));
    AppendLine(text, StringValue(i));
  }
  AppendLine(text, kHistoryHeader);
  AppendNumber(text, g.StackLevel);
  for (int level = 0; level <= g.StackLevel && level < kScenarioStackLevels; ++level) {
    AppendLine(text, ScenarioStack[level].name);
    AppendNumber(text, ScenarioStack[level].returnLine);
  }
  AppendLine(text, kLineHeader);
  AppendNumber(text, g.CurrentLine);
  AppendLine(text, kFooter);
  return text;
}

bool SaveVariablesToPath(const std::string& hostPath) {
  std::unique_ptr<platform::TextWriter> out = platform::TextWriter::CreateHost(hostPath);
  if (out == nullptr) return false;
  const bool written = out->Write(VariableSaveText());
  return out->Close() && written;
}

void SetSaveFileOpener(SaveFileOpener opener) { sSaveFileOpener = opener; }

int SaveVariables(const char* name) {
  const bool scrambled = g.SaveFilesScrambled == 1;
  if (platform::GameFileKind(name) == 1) {
    ErrorReport(u8"ファイルのオープンに失敗しました"_sj, FullName(name).c_str());
    return 1;
  }
  // A scrambled save stages its plain text, then writes the scrambled copy over the target.
  // Either write replaces its file only when complete, so a failed save keeps the previous one.
  const std::string plainName = scrambled ? std::string(kSaveStagingName) : std::string(name);
  switch (WriteTextFile(plainName, VariableSaveText())) {
    case WriteOutcome::kOk:
      break;
    case WriteOutcome::kOpenFailed:
      ErrorReport(u8"ファイルのオープンに失敗しました"_sj, FullName(name).c_str());
      return 1;
    case WriteOutcome::kCloseFailed:
      ErrorReport(u8"ファイルをクローズできません"_sj, u8"何らかのマシントラブルと考えられます"_sj);
      return 1;
    case WriteOutcome::kWriteFailed:
      ReportWriteFailure();
      return 1;
  }
  if (scrambled) {
    const bool copied = ByteUnscrambleCopy(kSaveStagingName, name) == 1;
    platform::DeleteGameFile(kSaveStagingName);
    platform::InvalidateListingCache();
    if (!copied) {
      ReportWriteFailure();
      return 1;
    }
  }
  platform::InvalidateListingCache();
  return 0;
}

int LoadVariables(const char* name, int resume) {
  const bool scrambled = g.SaveFilesScrambled == 1;
  const char* readName = scrambled ? kLoadStagingName : name;
  const std::string readFull = FullName(readName);
  if (scrambled) {
    // A stale staging file from an earlier failed load must not be read in place of this one.
    platform::DeleteGameFile(kLoadStagingName);
    ByteUnscrambleCopy(name, kLoadStagingName, CopyTarget::kWorkFile);
    platform::InvalidateListingCache();
  }

  std::vector<std::string> lines;
  switch (ReadLines(readName, lines)) {
    case ReadOutcome::kOk:
      break;
    case ReadOutcome::kOpenFailed:
      ErrorReport(u8"ファイルが開けません"_sj, readFull.c_str());
      return 0;
    case ReadOutcome::kLineTooLong:
      ErrorReport(u8"１行のデータが長すぎます（データ破壊）"_sj, readFull.c_str());
      return 0;
    case ReadOutcome::kTooManyLines:
      ErrorReport(u8"データ行が長すぎます（データ破壊）"_sj, readFull.c_str());
      return 0;
  }

  const LineTable file(lines);
  if (!file.Has(1, kHeaderMark)) {
    ErrorReport(u8"データ形式が 違います"_sj, readFull.c_str());
    return 0;
  }
  if (!file.Has(file.Count(), kFooterMark)) {
    ErrorReport(u8"フッター が破壊されています"_sj, readFull.c_str());
    return 0;
  }
  const int64_t n = file.Number(2);
  if (n < 0 || !file.Has(2 * n + 3, kStringMark)) {
    ErrorReport(u8" ツムギマルコ文字変数データが破壊されています"_sj, readFull.c_str());
    return 0;
  }
  const int64_t d = file.Number(2 * n + 4);
  const int64_t historyLine = 2 * n + 2 * d + 5;
  if (d < 0 || !file.Has(historyLine, kHistoryMark)) {
    ErrorReport(u8"シナリオ履歴データ が破壊されています"_sj, readFull.c_str());
    return 0;
  }
  if (d > kStringLimit) {
    ErrorReport(u8"文字変数が５００個を超えています（データ破壊）"_sj, readFull.c_str());
    return 0;
  }
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  if (!VariableNamesMatch(static_cast<int>(n), views)) {
    ErrorReport(u8"このデータは現在のゲームデータではありません"_sj, readFull.c_str());
    return 0;
  }

  ClearVariables();
  for (int64_t i = 0; i < n; ++i) {
    SetNumericSlot(static_cast<int>(i), file[3 + 2 * i], file.Number(4 + 2 * i));
  }
  SetNumericCount(static_cast<int>(n));
  RebuildNameIndex();
  for (int64_t i = 0; i < d; ++i) {
    SetStringSlot(static_cast<int>(i), file[2 * n + 5 + 2 * i], file[2 * n + 6 + 2 * i]);
  }
  SetStringCount(static_cast<int>(d));
  // The variable display redraws from the new values at once.
  if (g.hyo_para == 1) DrawVariableDisplayFromBelow();

  if (resume == 1) {
    Resume r;
    if (!file.Has(historyLine + 2, "start") || !ReadResume(file, historyLine, r)) {
      ErrorReport(u8"シナリオ復帰データが破壊されています"_sj, readFull.c_str());
      return 0;
    }
    for (int level = 0; level <= r.top; ++level) {
      const std::string entryName(file[r.firstEntry + 2 * level]);
      SetScenarioName(level, entryName.c_str());
      ScenarioStack[level].returnLine = file.Number(r.firstEntry + 2 * level + 1);
    }
    g.StackLevel = r.top;
    if (LoadScenario(ScenarioStack[r.top].name) == 0) {
      ErrorReport(u8"復帰先のシナリオが見つかりません"_sj, ScenarioStack[r.top].name);
      return 0;
    }
    g.CurrentLine = r.currentLine;
  }
  if (scrambled) {
    platform::DeleteGameFile(kLoadStagingName);
    platform::InvalidateListingCache();
  }
  return 1;
}

}  // namespace tsumugi
