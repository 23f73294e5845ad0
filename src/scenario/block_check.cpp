// The block check run when execution stands at line 0 of a scenario.
#include "scenario/block_check.h"

#include <cstdio>

#include "base/error_report.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// ＃選択 opens a block only as the choice itself (or its colour-map form), not as one of the
// settings commands that share its beginning, nor as the choice-scenario command.
bool OpensChoiceBlock(const char* line) {
  if (!BeginsWith(line, u8"＃選択"_sj)) return false;
  static const char* const kNotBlocks[] = {u8"位置"_sj, u8"選択枠"_sj, u8"選択フォント"_sj,
                                           u8"＃選択反転"_sj, u8"シナリオ"_sj};
  for (const char* word : kNotBlocks) {
    if (Contains(line, word)) return false;
  }
  return true;
}

}  // namespace

void CheckBlocks() {
  int depth = 0;
  for (int i = 0; i <= g.LineCount && i < kScenarioSlots; ++i) {
    const char* line = ScenarioLine(i);
    if (OpensChoiceBlock(line)) ++depth;
    if (BeginsWith(line, u8"＃分岐"_sj)) ++depth;
    if (BeginsWith(line, u8"＃マップ裏画面"_sj)) ++depth;
    if (BeginsWith(line, u8"＃＃＃＃"_sj)) --depth;
    if (depth < 0) {
      char hint[256];
      // The slot index is given as it is (from 0), unlike the page's line number.
      std::snprintf(hint, sizeof hint, "%d %s", i, u8"行目の「＃＃＃＃」をチェックしてください"_sj);
      ErrorReport(u8"「＃＃＃＃」が多いか位置が違います。"_sj, hint);
      g.BlockCheckFailed = 1;
      return;
    }
  }
  if (depth > 0) {
    char message[256];
    std::snprintf(message, sizeof message, "%s %d %s", u8"「＃＃＃＃」が"_sj, depth,
                  u8"個 足りません"_sj);
    ErrorReport(message, u8"シナリオを再チェックしてください"_sj);
    g.BlockCheckFailed = 1;
  }
}

}  // namespace tsumugi
