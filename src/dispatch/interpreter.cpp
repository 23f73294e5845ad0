// The interpreter: the fixed order of tests that decides what a scenario line is, and the
// restrictions of the choice and right-click scenarios.
#include "dispatch/interpreter.h"

#include <cstring>

#include "base/error_report.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/text_search.h"
#include "dispatch/command_table.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "text/dialogue.h"
#include "text/text_commands.h"
#include "vars/declarations.h"
#include "vars/variable_commands.h"
#include "vars/variable_display.h"

namespace tsumugi {

namespace {

void ReportUnknownLine(const char* line) { ErrorReport(u8"シナリオ上のミスです。"_sj, line); }

// The commands tested before the block handling, so that they work inside dialogue and
// declaration blocks too. ＃文字 must come after the two longer ＃文字… keywords. The string
// assignment sets hen_henkou afterwards; that belongs in its handler.
struct HeadCommand {
  const char* keyword;
  CommandHandler handler;
};
constexpr HeadCommand kHeadCommands[] = {
    {u8"＃クリック待ち"_sj, ClickWaitCommand},
    {u8"＃文字変数代入"_sj, StringAssignCommand},
    {u8"＃文字入力"_sj, TextInputCommand},
    {u8"＃文字"_sj, TextStyleCommand},
};

// Map mode belongs to a range of lines of one scenario file; leaving that range, or returning
// below the level it was started at, ends it.
void CheckMapModeEnd() {
  if (g.map_mode_f != 1) return;
  if (g.StackLevel == g.map_spt_k && std::strcmp(CurrentScenarioName(), g.map_spt_name) == 0 &&
      (g.CurrentLine < g.map_start_n || g.CurrentLine > g.map_end_n)) {
    g.map_f = 0;
    g.map_mode_f = 0;
  }
  if (g.StackLevel < g.map_spt_k) {
    g.map_f = 0;
    g.map_mode_f = 0;
  }
}

// The empty line closes the open dialogue and full-screen text blocks (which then wait for a
// click unless they were opened not to) and any declaration block.
void CloseBlocks() {
  if (g.moji_s == 1) {
    g.Kle_M_BX = g.Kle_M_BX_seri;
    g.Kle_M_BY = g.Kle_M_BY_seri;
    g.moji_s = 0;
    if (g.SERIFU_mati_off != 1) g.clk_mati = 1;
  }
  if (g.gamenBun_s == 1) {
    g.gamenBun_s = 0;
    g.Kle_M_BX = 10;
    g.Kle_M_BY = g.moji_y_mae + 10;
    if (g.BUNSYO_mati_off != 1) g.clk_mati = 1;
  }
  g.DeclarationMode = 0;
}

void RunOrReport(CommandHandler handler, const char* line) {
  if (handler != nullptr) {
    handler();
  } else {
    ReportUnknownLine(line);
  }
}

// A text command refused in a choice scenario: one that would wait for a click.
bool WaitingTextCommand(const char* line, const char* keyword, const char* offKeyword) {
  return BeginsWith(line, keyword) && !Contains(line, u8"待ちオフ"_sj) &&
         !BeginsWith(line, offKeyword);
}

}  // namespace

int CheckRestrictions() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (g.sen_sinario_kidoF == 1) {
    if (BeginsWith(line, u8"＃選択"_sj) || BeginsWith(line, u8"＃クリック待ち"_sj) ||
        BeginsWith(line, u8"＃クリック位置"_sj) ||
        WaitingTextCommand(line, u8"＃セリフ"_sj, u8"＃セリフオフ"_sj) ||
        WaitingTextCommand(line, u8"＃文章"_sj, u8"＃文章オフ"_sj)) {
      ErrorReport(u8"選択中シナリオでは使ってはいけない命令です"_sj, line);
      return 1;
    }
    return 0;
  }
  if (g.R_spt_do == 1) {
    static const char* const kRefused[] = {u8"＃変数表示"_sj, u8"＃変数宣言"_sj, u8"＃部分"_sj,
                                           u8"＃人物アニメ準備"_sj, u8"＃前景アニメ準備"_sj};
    for (const char* keyword : kRefused) {
      if (BeginsWith(line, keyword)) {
        ErrorReport(u8"右クリックシナリオでは使えない命令です"_sj, line);
        return 1;
      }
    }
  }
  return 0;
}

void ExecuteLine() {
  CheckMapModeEnd();
  if (CheckRestrictions() == 1) return;
  const char* line = ScenarioLine(g.CurrentLine);

  for (const HeadCommand& head : kHeadCommands) {
    if (BeginsWith(line, head.keyword)) {
      RunOrReport(head.handler, line);
      return;
    }
  }
  if (line[0] == '\0') {
    CloseBlocks();
    return;
  }
  // Inside an open block every other line is the block's text or declaration, even one that
  // looks like a command.
  if (g.moji_s == 1) {
    DialogueTextLine();
    return;
  }
  if (g.gamenBun_s == 1) {
    ScreenTextLine();
    return;
  }
  if (g.DeclarationMode != 0) {
    // The two declaration commands only set the mode, so inside a block they switch it (or
    // keep it) instead of being declared as names.
    if (BeginsWith(line, u8"＃変数宣言"_sj)) {
      DeclarationCommand();
    } else {
      DeclarationLine();
    }
    return;
  }
  if (BeginsWith(line, "//") || BeginsWith(line, u8"／／"_sj)) return;

  const CommandRow* row = FindCommandRow(line);
  RunOrReport(row != nullptr ? row->handler : nullptr, line);
}

}  // namespace tsumugi
