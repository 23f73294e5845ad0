// The block check run when execution stands at line 0 of a scenario.
#include "scenario/block_check.h"

#include <cstdio>

#include "scenario/error_report.h"
#include "scenario/scenario_text.h"
#include "scenario/text_search.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// ＃選択 opens a block only as the choice itself (or its colour-map form), not as one of the
// settings commands that share its beginning, nor as the choice-scenario command.
bool OpensChoiceBlock(const char* line) {
  if (!BeginsWith(line, "＃選択")) return false;
  static const char* const kNotBlocks[] = {"位置", "選択枠", "選択フォント", "＃選択反転",
                                           "シナリオ"};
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
    if (BeginsWith(line, "＃分岐")) ++depth;
    if (BeginsWith(line, "＃マップ裏画面")) ++depth;
    if (BeginsWith(line, "＃＃＃＃")) --depth;
    if (depth < 0) {
      char hint[256];
      // The slot index is given as it is (from 0), unlike the page's line number.
      std::snprintf(hint, sizeof hint, "%d 行目の「＃＃＃＃」をチェックしてください", i);
      ErrorReport("「＃＃＃＃」が多いか位置が違います。", hint);
      g.BlockCheckFailed = 1;
      return;
    }
  }
  if (depth > 0) {
    char message[256];
    std::snprintf(message, sizeof message, "「＃＃＃＃」が %d 個 足りません", depth);
    ErrorReport(message, "シナリオを再チェックしてください");
    g.BlockCheckFailed = 1;
  }
}

}  // namespace tsumugi
