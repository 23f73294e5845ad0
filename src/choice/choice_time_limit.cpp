// The choice time limit: started from the command line, checked by the frame tick on the
// millisecond clock, whose count wraps after 2^32 (the elapsed time is taken modulo 2^32).
#include "choice/choice_time_limit.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/label_search.h"
#include "base/text_search.h"
#include "choice/choice_window.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

TypingTimeUpHandler sTypingTimeUp = nullptr;

}  // namespace

void SetTypingTimeUpHandler(TypingTimeUpHandler handler) { sTypingTimeUp = handler; }

bool StartChoiceTimeLimit(const char* commandLine) {
  const char* opener = u8"＃時間（"_sj;
  const char* closer = u8"）＃"_sj;
  const int start = FindText(commandLine, opener);
  const int length = start < 0 ? -1 : FindText(commandLine + start + std::strlen(opener), closer);
  if (length < 0) {
    ErrorReport(u8"＃選択時の「時間」は ＃時間（ ）＃ で囲んでください"_sj, commandLine);
    return false;
  }
  const std::string expression(commandLine + start + std::strlen(opener),
                               static_cast<size_t>(length));
  int value = 0;
  if (!EvaluateIntegerOrReport(expression.c_str(), expression.c_str(), value)) return false;
  if (value < 0) {
    ErrorReport(u8"時間制限の時間がマイナスです"_sj, commandLine);
    return false;
  }
  g.sentaku_TimeUp_s = 1;
  g.Time_Up = static_cast<uint32_t>(value);
  g.TimeUp_start = platform::Plat().clock->Ticks();
  return true;
}

void CheckChoiceTimeLimit() {
  if (g.sentaku_TimeUp_s == 0) return;
  if (g.sentaku_s != 1 && g.G_Sentaku_s != 1 && g.tipinngu_F != 1) {
    g.sentaku_TimeUp_s = 0;
    return;
  }
  const uint32_t elapsed = platform::Plat().clock->Ticks() - g.TimeUp_start;
  if (elapsed <= g.Time_Up) return;

  if (g.tipinngu_F == 1) {
    // The typing game's own ending; the choice state is not touched.
    g.tipinngu_F = 0;
    g.sentaku_TimeUp_s = 0;
    if (sTypingTimeUp != nullptr) sTypingTimeUp();
    return;
  }
  if (g.sen_sinario_kidoF == 1) LeaveChoiceScenario();
  g.sentaku_TimeUp_s = 0;
  g.sentaku_s = 0;
  g.G_Sentaku_s = 0;
  g.G_Sen_Benri2 = 0;
  g.clk_mati = 0;
  g.result = 0;
  const int n = BlockSearch(u8"＃0"_sj, u8"選択"_sj);
  if (n < 0) {
    ErrorReport(u8"時間制限の該当ラベル（＃０）がありません"_sj,
                u8"＃選択～＃＃＃＃をチェックしてください"_sj);
    // As after a pick whose label is missing: on after the option lines.
    g.CurrentLine += 1;
    return;
  }
  g.CurrentLine = n + 1;
}

}  // namespace tsumugi
