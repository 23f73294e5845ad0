// ＃セーブ and ＃ロード.
#include "save/save_load_commands.h"

#include "base/asset_files.h"
#include "base/error_report.h"
#include "base/label_search.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "save/variable_save.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Carries out a save or load line of the scenario: words inside the line at g.CurrentLine choose
// the form, and the one or two lines below it give the file name and a label. The work moves
// g.CurrentLine onto the last of those parameters, onto the label, or to a resumed story position.
// A handler set from outside takes the 完全 lines, which return before SAVE_flg is set.
CompleteSaveLoadHandler sCompleteHandler = nullptr;

// Continues at a label (the tick runs the line after its name line), or reports.
void JumpToLabel(const char* label, const char* notFoundMessage) {
  // Index 0 is a valid label. A negative one leaves g.CurrentLine on the label's parameter line,
  // so the scenario goes on below it.
  const int at = LabelSearch(label);
  if (at < 0) {
    ErrorReport(notFoundMessage, label);
    return;
  }
  g.CurrentLine = at;
}

void SaveCommand(const char* line) {
  const int commandLine = g.CurrentLine;
  if (!Contains(line, u8"確認"_sj)) {
    g.CurrentLine = commandLine + 1;
    const char* name = ScenarioLine(g.CurrentLine);
    if (name[0] == '\0') {
      ErrorReport(u8"＃セーブするファイル名がありません"_sj, "");
      return;
    }
    SaveVariables(name);
    return;
  }
  const char* name = ScenarioLine(commandLine + 1);
  const char* label = ScenarioLine(commandLine + 2);
  // Both parameter lines are consumed even when one is missing, so neither runs as a command.
  g.CurrentLine = commandLine + 2;
  if (name[0] == '\0') {
    ErrorReport(u8"＃セーブ（上書き確認）する"_sj, u8"ファイル名がありません"_sj);
  } else if (label[0] == '\0') {
    ErrorReport(u8"＃セーブ上書き確認時の"_sj, u8"ラベル名がありません"_sj);
  } else if (FileExists(name) == 0) {
    // Saves at once when the check gives 0; any other result, not just the 2 LoadCommand looks
    // for, leads to the label.
    SaveVariables(name);
  } else {
    JumpToLabel(label, u8"上書き確認時のラベルが見つかりません"_sj);
  }
}

void LoadCommand(const char* line) {
  const int commandLine = g.CurrentLine;
  const int resume = FindText(line, u8"復帰"_sj) >= 0 ? 1 : 0;
  if (!Contains(line, u8"確認"_sj)) {
    g.CurrentLine = commandLine + 1;
    const char* name = ScenarioLine(g.CurrentLine);
    if (name[0] == '\0') {
      ErrorReport(u8"＃ロードするファイル名がありません"_sj, "");
      return;
    }
    // A resumed load sets g.CurrentLine itself; otherwise execution goes on after the name.
    LoadVariables(name, resume);
    return;
  }
  const char* name = ScenarioLine(commandLine + 1);
  const char* label = ScenarioLine(commandLine + 2);
  g.CurrentLine = commandLine + 2;
  if (name[0] == '\0') {
    ErrorReport(u8"＃ロード（ファイル確認）する"_sj, u8"ファイル名がありません"_sj);
  } else if (label[0] == '\0') {
    ErrorReport(u8"＃ロード確認時（指定ファイルがない場合）の"_sj,
                u8"飛び先ラベル名がありません"_sj);
  } else if (FileExists(name) == 2) {
    if (!(LoadVariables(name, resume) == 1 && resume == 1)) g.CurrentLine = commandLine + 2;
  } else {
    JumpToLabel(label, u8"＃ロード確認時のラベルが見つかりません"_sj);
  }
}

}  // namespace

void SetCompleteSaveLoadHandler(CompleteSaveLoadHandler handler) { sCompleteHandler = handler; }

void SaveLoadCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  // Tested first, since such a line can also begin with ＃セーブ and would then run as a plain save.
  if (Contains(line, u8"完全"_sj)) {
    if (sCompleteHandler != nullptr) {
      sCompleteHandler();
    } else {
      ErrorReport(u8"シナリオ上のミスです。"_sj, line);
    }
    return;
  }
  if (BeginsWith(line, u8"＃セーブ"_sj)) {
    SaveCommand(line);
  } else {
    LoadCommand(line);
  }
  g.SAVE_flg = 1;
}

}  // namespace tsumugi
