// The label and jump commands.
#include "scenario/labels.h"

#include <cstdio>
#include <cstring>

#include "base/error_report.h"
#include "base/label_search.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

void LabelCommand() { g.CurrentLine += 1; }

void GoCommand() {
  g.CurrentLine += 1;
  const char* name = ScenarioLine(g.CurrentLine);
  const int n = LabelSearch(name);
  if (n < 0) {
    ErrorReport(u8"該当するラベルが見つかりません"_sj, name);
    return;
  }
  g.CurrentLine = n;
}

void NumberedLabelCommand() {
  const int n = BlockSearch(u8"＃＃＃＃"_sj, u8"数"_sj);
  if (n < 0) {
    ErrorReport(u8"＃数の位置がおかしいです"_sj,
                u8"＃選択（又は分岐）～＃＃＃＃の間にありません"_sj);
    return;
  }
  // The tick adds one, so the closing line itself runs next.
  g.CurrentLine = n - 1;
}

void BlockEndCommand() {
  // Nothing happens here; map mode loops over its own block at this line (the command table
  // joins its handler to this row).
}

}  // namespace tsumugi
