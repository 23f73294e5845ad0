// Timed waits, click-position waits, the skip switch and the frame-time measurement.
#include "scenario/waits.h"

#include <cstdint>

#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "base/variable_store.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

uint32_t TickCount() { return platform::Plat().clock->Ticks(); }

// One measured frame. The frame shown is the back buffer as it stands; clearing the work
// layer to black and composing the layers come with the layer surfaces.
void PresentMeasuredFrame() { Present(); }

}  // namespace

void TimeWaitCommand() {
  g.CurrentLine += 1;
  const char* line = ScenarioLine(g.CurrentLine);
  if (line[0] == '\0') {
    ErrorReport(u8"時間待ちの時間が指定されていません"_sj, u8"指定単位はミリ秒です"_sj);
    return;
  }
  int value = 0;
  if (!EvaluateIntegerOrReport(line, line, value)) return;
  g.Jikan_Mati_time = value;
  g.Jikan_M_start = TickCount();
  g.Jikan_Mati_s = 1;
}

void ClickPositionCommand() {
  // Only the wait starts here; the tick moves on to the X line and executes nothing while the
  // wait is in force, so the click finds its two lines at g.CurrentLine.
  g.cle_iti_f = 1;
}

void StoreClickPosition(int x, int y) {
  g.cle_iti_f = 0;
  const char* xLine = ScenarioLine(g.CurrentLine);
  if (xLine[0] == '\0') {
    ErrorReport(u8"＃クリック位置のＸを代入する変数が"_sj, u8"指定されていません"_sj);
    return;
  }
  const int xIndex = FindNumericVariable(xLine);
  if (xIndex < 0) {
    ErrorReport(u8"＃クリック位置のＸを代入する 変数 が宣言されていません"_sj, xLine);
    return;
  }
  SetNumericValue(xIndex, x);

  g.CurrentLine += 1;
  const char* yLine = ScenarioLine(g.CurrentLine);
  if (yLine[0] == '\0') {
    ErrorReport(u8"＃クリック位置のＹを代入する変数が"_sj, u8"指定されていません"_sj);
    return;
  }
  const int yIndex = FindNumericVariable(yLine);
  if (yIndex < 0) {
    ErrorReport(u8"＃クリック位置のＹを代入する 変数 が宣言されていません"_sj, yLine);
    return;
  }
  SetNumericValue(yIndex, y);
  g.CurrentLine += 1;
}

void SkipCommand() {
  g.skip_f = BeginsWith(ScenarioLine(g.CurrentLine), u8"＃スキップオフ"_sj) ? 0 : 1;
}

void MachineCheckCommand() {
  PresentMeasuredFrame();
  uint32_t sum = 0;
  for (int i = 0; i < 5; ++i) {
    const uint32_t start = TickCount();
    PresentMeasuredFrame();
    sum += TickCount() - start;
  }

  // The frames are shown even when the parameter line is wrong.
  g.CurrentLine += 1;
  const char* name = ScenarioLine(g.CurrentLine);
  if (name[0] == '\0') {
    ErrorReport(u8"スペックを代入する変数を指定してください"_sj, "");
    return;
  }
  const int index = FindNumericVariable(name);
  if (index < 0) {
    ErrorReport(u8"該当する変数が宣言されていません"_sj, name);
    return;
  }
  SetNumericValue(index, static_cast<int32_t>(sum / 5));
}

}  // namespace tsumugi
