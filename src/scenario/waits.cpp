// Timed waits, click-position waits, the skip switch and the frame-time measurement.
#include "scenario/waits.h"

#include <cstdint>

#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/frame_hooks.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "base/variable_store.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

uint32_t TickCount() { return platform::Plat().clock->Ticks(); }

}  // namespace

void TimeWaitCommand() {
  int value = 0;
  if (!NextIntegerParameter(u8"時間待ちの時間が指定されていません"_sj, u8"指定単位はミリ秒です"_sj,
                            value)) {
    return;
  }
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
  const int xIndex = NumericVariableParameter(
      {u8"＃クリック位置のＸを代入する変数が"_sj, u8"指定されていません"_sj,
       u8"＃クリック位置のＸを代入する 変数 が宣言されていません"_sj});
  if (xIndex < 0) return;
  SetNumericValue(xIndex, x);

  const int yIndex = NextNumericVariableParameter(
      {u8"＃クリック位置のＹを代入する変数が"_sj, u8"指定されていません"_sj,
       u8"＃クリック位置のＹを代入する 変数 が宣言されていません"_sj});
  if (yIndex < 0) return;
  SetNumericValue(yIndex, y);
  g.CurrentLine += 1;
}

void SkipCommand() {
  g.skip_f = BeginsWith(ScenarioLine(g.CurrentLine), u8"＃スキップオフ"_sj) ? 0 : 1;
}

void MachineCheckCommand() {
  DrawMeasuredFrame();
  uint32_t sum = 0;
  for (int i = 0; i < 5; ++i) {
    const uint32_t start = TickCount();
    DrawMeasuredFrame();
    sum += TickCount() - start;
  }

  // The frames are shown even when the parameter line is wrong.
  const int index = NextNumericVariableParameter({u8"スペックを代入する変数を指定してください"_sj,
                                                  "", u8"該当する変数が宣言されていません"_sj});
  if (index < 0) return;
  SetNumericValue(index, static_cast<int32_t>(sum / 5));
}

}  // namespace tsumugi
