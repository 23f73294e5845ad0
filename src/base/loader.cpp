// The scenario loader: the start scenario, reading files into the line table with the line
// limits, and the normalisation of branch labels and block ends.
#include "base/loader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/error_report.h"
#include "base/quit.h"
#include "base/scenario_text.h"
#include "base/scramble.h"
#include "base/stack.h"
#include "base/text_search.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "platform/text_stream.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

void SetSetting(char (&setting)[255], const char* value) {
  std::snprintf(setting, sizeof setting, "%s", value);
}

void Wait(uint32_t ms) { platform::Plat().clock->Sleep(ms); }

// The overlong scenario cannot be run safely: the author is told three times, each page left
// up for a while (the program blocks meanwhile), then the program ends.
void ReportOverlongAndQuit(bool tooManyLines, const char* name) {
  if (tooManyLines) {
    ErrorReport(u8"シナリオが４５００行を超えています"_sj, name);
    Wait(5000);
    ErrorReport(u8"長いシナリオは＃別シナリオなどを使って"_sj, u8"分割するようにしてください"_sj);
    Wait(3000);
  } else {
    ErrorReport(u8"シナリオに９５文字を超えた行が存在します"_sj, name);
    Wait(5000);
    ErrorReport(u8"シナリオは１行９４（全角４７）文字までです"_sj,
                u8"無理に実行するはメモリー上、危険です"_sj);
    Wait(3000);
  }
  ErrorReport(u8"メモリーが破壊される恐れがあるので"_sj, u8"安全の為、３秒後に強制終了します"_sj);
  Wait(5000);
  QuitProgram();
}

// "＃" followed by digits: the digits (full-width ones made half-width) are kept, the rest of
// the line is dropped. Returns false when the line is not a numbered label.
bool NormalizeLabel(char* line) {
  static constexpr const auto& kSign = u8"＃"_sj;
  static constexpr const auto& kWideDigits = u8"０１２３４５６７８９"_sj;
  const size_t signLength = std::strlen(kSign);
  if (!BeginsWith(line, kSign)) return false;

  char digits[kScenarioSlotSize];
  size_t count = 0;
  const char* p = line + signLength;
  for (;;) {
    if (*p >= '0' && *p <= '9') {
      digits[count++] = *p;
      p += 1;
      continue;
    }
    int wide = -1;
    for (int d = 0; d < 10; ++d) {
      if (p[0] == kWideDigits[2 * d] && p[1] == kWideDigits[2 * d + 1]) wide = d;
    }
    if (wide < 0) break;
    digits[count++] = static_cast<char>('0' + wide);
    p += 2;
  }
  if (count == 0) return false;
  // The digits never take more room than they did, so the rewrite stays inside the slot.
  std::memcpy(line + signLength, digits, count);
  line[signLength + count] = '\0';
  return true;
}

}  // namespace

void ClearScenarioText() {
  for (auto& slot : ScenarioText) slot[0] = '\0';
}

int FindStartScenario() {
  if (platform::GameFileKind(kStartScenarioName) == 2) {
    g.en_code = 1;
    SetSetting(g.tx_kaku, ".st1");
    SetSetting(g.bm_kaku, ".sb1");
    SetSetting(g.wv_kaku, ".sw1");
    SetSetting(g.md_kaku, ".sm1");
    SetSetting(g.mp3_kaku, ".sp3");
    SetSetting(g.jp_kaku, ".sj1");
    SetSetting(g.av_kaku, ".sa1");
    SetScenarioName(0, kStartScenarioName);
    return 1;
  }
  platform::Plat().messageBoxes->Show(g.WindowTitle, u8"startシナリオがありません"_sj,
                                      platform::MessageButtons::kOk);
  return 0;
}

int LoadScenario(const char* name) {
  std::unique_ptr<platform::TextReader> reader = platform::TextReader::Open(name);
  if (!reader) {
    ErrorReport(u8"ファイルがオープンできません"_sj, name);
    return 0;
  }
  ClearScenarioText();

  int line = 0;
  int column = 0;
  int newlines = 0;
  for (int c = reader->Get(); c >= 0; c = reader->Get()) {
    // The text-mode stream has already joined CR LF and stopped at 0x1A on the stored bytes.
    if (g.en_code == 1) c ^= kByteScrambleKey;
    if (c == '\t') continue;
    ScenarioText[line][column] = static_cast<char>(c);
    if (c == '\n') {
      ScenarioText[line][column] = '\0';
      ++newlines;
      ++line;
      column = 0;
      if (line >= kMaxScenarioLines) {
        g.LineCount = newlines;
        reader.reset();
        ReportOverlongAndQuit(true, name);
        return 0;
      }
    } else if (++column >= kMaxLineBytes) {
      g.LineCount = newlines;
      reader.reset();
      ReportOverlongAndQuit(false, name);
      return 0;
    }
  }
  ScenarioText[line][column] = '\0';
  ScenarioText[line + 1][0] = '\0';
  ScenarioText[line + 2][0] = '\0';
  g.LineCount = newlines + 3;
  reader.reset();
  NormalizeLines();
  return 1;
}

void NormalizeLines() {
  static constexpr const auto& kBlockEnd = u8"＃＃＃＃"_sj;
  for (int i = 0; i <= g.LineCount && i < kScenarioSlots; ++i) {
    char* line = ScenarioText[i];
    // "＃１文字" is the one-character-at-a-time command, not label 1.
    if (BeginsWith(line, u8"＃１文字"_sj) || BeginsWith(line, u8"＃1文字"_sj)) continue;
    if (NormalizeLabel(line)) continue;
    if (BeginsWith(line, kBlockEnd)) line[std::strlen(kBlockEnd)] = '\0';
  }
}

}  // namespace tsumugi
