// Label and block searches over the loaded scenario.
#include "base/label_search.h"

#include <cstdio>
#include <cstring>

#include "base/error_report.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// The block commands counted by the block check: choices (but not the choice settings or the
// choice-scenario command), every ＃分岐 branch and the map's hidden-screen command.
int BlockDepthChange(const char* line) {
  if (BeginsWith(line, u8"＃選択"_sj) && FindText(line, u8"位置"_sj) < 0 &&
      FindText(line, u8"選択枠"_sj) < 0 && FindText(line, u8"選択フォント"_sj) < 0 &&
      FindText(line, u8"＃選択反転"_sj) < 0 && FindText(line, u8"シナリオ"_sj) < 0) {
    return 1;
  }
  if (BeginsWith(line, u8"＃分岐"_sj)) return 1;
  if (BeginsWith(line, u8"＃マップ裏画面"_sj)) return 1;
  if (BeginsWith(line, u8"＃＃＃＃"_sj)) return -1;
  return 0;
}

}  // namespace

int LabelSearch(const char* name) {
  // Line 0 has no line above it, so a name there is never a label.
  for (int i = 1; i <= g.LineCount && i < kScenarioSlots; ++i) {
    if (std::strcmp(ScenarioLine(i), name) == 0 &&
        BeginsWith(ScenarioLine(i - 1), u8"＃ラベル"_sj)) {
      return i;
    }
  }
  return -1;
}

int BlockSearch(const char* target, const char* mode) {
  int wanted = 0;
  if (BeginsWith(mode, u8"数"_sj)) wanted = -1;
  int depth = 0;
  // A line that closes the enclosing block brings the depth to -1 on that very line, so the
  // "数" search finds it; nested alternatives are skipped by the depth test.
  for (int i = g.CurrentLine + 1;; ++i) {
    const char* line = ScenarioLine(i);
    depth += BlockDepthChange(line);
    if (i >= g.LineCount || i >= kScenarioSlots) return -1;
    if (depth == wanted && std::strcmp(line, target) == 0) return i;
  }
}

int ChoiceLabelJump() {
  char target[32];
  std::snprintf(target, sizeof target, "%s%d", u8"＃"_sj, g.result);
  g.result = 0;
  const int n = BlockSearch(target, u8"選択"_sj);
  if (n < 0) {
    ErrorReport(u8"該当ラベルがありません"_sj, u8"＃選択～＃＃＃＃をチェックしてください"_sj);
    return -1;
  }
  if (n < g.CurrentLine) {
    ErrorReport(u8"予期しないエラーです"_sj, u8"該当ラベルが＃選択より前になりました"_sj);
    return -1;
  }
  if (n > 4500) {
    ErrorReport(u8"予期しないエラーです"_sj, u8"該当ラベルが４５００行を超えました"_sj);
    return -1;
  }
  return n;
}

}  // namespace tsumugi
