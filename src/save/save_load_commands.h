// The commands ＃セーブ and ＃ロード with their variants "確認" (check first, else jump to a label)
// and "復帰" (resume the saved story position).
#pragma once

namespace tsumugi {

/// Row ＃セーブ / ＃ロード of the command table (the line at g.CurrentLine). Lines with "完全"
/// go to the system screen's handler; every other form sets SAVE_flg afterwards.
void SaveLoadCommand();

/// Handler of ＃セーブ完全 and ＃ロード完全 (the system screen); nullptr until it is set.
using CompleteSaveLoadHandler = void (*)();
/// Sets the handler of the "完全" forms.
void SetCompleteSaveLoadHandler(CompleteSaveLoadHandler handler);

}  // namespace tsumugi
