// ＃セーブ and ＃ロード.
#include "save/save_load_commands.h"

#include "assets/asset_files.h"
#include "save/variable_save.h"
#include "scenario/error_report.h"
#include "scenario/labels.h"
#include "scenario/scenario_text.h"
#include "scenario/text_search.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

CompleteSaveLoadHandler gCompleteHandler = nullptr;

// Continues at a label (the tick runs the line after its name line), or reports.
void JumpToLabel(const char* label, const char* notFoundMessage) {
  const int at = LabelSearch(label);
  if (at < 0) {
    ErrorReport(notFoundMessage, label);
    return;
  }
  g.CurrentLine = at;
}

void SaveCommand(const char* line) {
  const int commandLine = g.CurrentLine;
  if (!Contains(line, "確認")) {
    g.CurrentLine = commandLine + 1;
    const char* name = ScenarioLine(g.CurrentLine);
    if (name[0] == '\0') {
      ErrorReport("＃セーブするファイル名がありません", "");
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
    ErrorReport("＃セーブ（上書き確認）する", "ファイル名がありません");
  } else if (label[0] == '\0') {
    ErrorReport("＃セーブ上書き確認時の", "ラベル名がありません");
  } else if (FileExists(name) == 0) {
    SaveVariables(name);
  } else {
    JumpToLabel(label, "上書き確認時のラベルが見つかりません");
  }
}

void LoadCommand(const char* line) {
  const int commandLine = g.CurrentLine;
  const int resume = FindText(line, "復帰") >= 0 ? 1 : 0;
  if (!Contains(line, "確認")) {
    g.CurrentLine = commandLine + 1;
    const char* name = ScenarioLine(g.CurrentLine);
    if (name[0] == '\0') {
      ErrorReport("＃ロードするファイル名がありません", "");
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
    ErrorReport("＃ロード（ファイル確認）する", "ファイル名がありません");
  } else if (label[0] == '\0') {
    ErrorReport("＃ロード確認時（指定ファイルがない場合）の", "飛び先ラベル名がありません");
  } else if (FileExists(name) == 2) {
    if (!(LoadVariables(name, resume) == 1 && resume == 1)) g.CurrentLine = commandLine + 2;
  } else {
    JumpToLabel(label, "＃ロード確認時のラベルが見つかりません");
  }
}

}  // namespace

void SetCompleteSaveLoadHandler(CompleteSaveLoadHandler handler) { gCompleteHandler = handler; }

void SaveLoadCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (Contains(line, "完全")) {
    if (gCompleteHandler != nullptr) {
      gCompleteHandler();
    } else {
      ErrorReport("シナリオ上のミスです。", line);
    }
    return;
  }
  if (BeginsWith(line, "＃セーブ")) {
    SaveCommand(line);
  } else {
    LoadCommand(line);
  }
  g.SAVE_flg = 1;
}

}  // namespace tsumugi
