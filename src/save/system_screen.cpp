// The system screen's opening, its two commands, the slot copy, the return and the save
// times. Slots are replaced by a folder swap, so a crash never costs the previous save.
#include "save/system_screen.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "base/asset_files.h"
#include "base/embedding.h"
#include "base/error_report.h"
#include "base/label_search.h"
#include "base/loader.h"
#include "base/quit.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/text_search.h"
#include "base/variable_store.h"
#include "platform/file_times.h"
#include "platform/files.h"
#include "platform/folder_swap.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "save/snapshot.h"
#include "save/variable_save.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Both entries are null until the host sets them. Without enterRightClickScenario,
// OpenSystemScreen stops after writing the working snapshot.
SystemScreenLinks sLinks;

constexpr uint64_t kSlotSaveMinFreeBytes = 30000000;

// N is taken from the array, so a longer text is cut to N - 1 bytes and the terminator always
// fits.
template <size_t N>
void SetText(char (&to)[N], const char* from) {
  std::snprintf(to, N, "%s", from);
}

void Notice(int width, const char* t1, const char* t2, const char* t3) {
  if (CurrentSnapshotLinks().showNotice != nullptr)
    CurrentSnapshotLinks().showNotice(width, t1, t2, t3, nullptr);
}

void Pause(uint32_t ms) { platform::Plat().clock->Sleep(ms); }

void Beep() { platform::Plat().window->Beep(); }

// Without a link the answer is exactly the limit, which CompleteSave accepts, so a host that
// cannot measure the disk can still save.
uint64_t FreeBytes() {
  return CurrentSnapshotLinks().freeSpace != nullptr ? CurrentSnapshotLinks().freeSpace()
                                                     : kSlotSaveMinFreeBytes;
}

// The name as the resolver takes it (trailing blanks and dots dropped), ASCII letters folded.
std::string FoldedSlotName(const char* name) {
  // "Temp00. " becomes "temp00", so spellings that lead to the same folder compare equal. The
  // result is used for comparing only, never as a path.
  std::string folded(name);
  while (!folded.empty() && (folded.back() == ' ' || folded.back() == '.')) folded.pop_back();
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

bool IsWorkingSnapshot(const char* name) { return FoldedSlotName(name) == kWorkingSnapshot; }

std::string SlotDataName(const char* slot) { return SnapshotFolderName(slot) + "\\data"; }

// The variables, the stack and the position, kept while a slot's variable save file is read:
// a file that fails after replacing some of them gives them back.
struct VariablesBackup {
  std::vector<std::pair<std::string, int32_t>> numbers;
  std::vector<std::pair<std::string, std::string>> strings;
  std::unique_ptr<ScenarioStackLevel[]> stack;
  int stackLevel = 0;
  int currentLine = 0;

  // Appends to the lists, so it is meant for one call on a fresh object. The position in each list
  // is the slot number GiveBack writes to.
  void Take() {
    for (int i = 0; i < NumericCount(); ++i) numbers.emplace_back(NumericName(i), NumericValue(i));
    for (int i = 0; i < StringCount(); ++i) strings.emplace_back(StringName(i), StringValue(i));
    stack = std::make_unique<ScenarioStackLevel[]>(kScenarioStackLevels);
    std::memcpy(stack.get(), ScenarioStack, sizeof ScenarioStack);
    stackLevel = g.StackLevel;
    currentLine = g.CurrentLine;
  }

  void GiveBack() const {
    // Clearing first removes variables the failed file added; overwriting the slots alone would
    // leave those beyond the old counts.
    ClearVariables();
    for (size_t i = 0; i < numbers.size(); ++i) {
      SetNumericSlot(static_cast<int>(i), numbers[i].first, numbers[i].second);
    }
    SetNumericCount(static_cast<int>(numbers.size()));
    RebuildNameIndex();
    for (size_t i = 0; i < strings.size(); ++i) {
      SetStringSlot(static_cast<int>(i), strings[i].first, strings[i].second);
    }
    SetStringCount(static_cast<int>(strings.size()));
    std::memcpy(ScenarioStack, stack.get(), sizeof ScenarioStack);
    g.StackLevel = stackLevel;
    g.CurrentLine = currentLine;
    // Comes last, once the stack, the level and the line are those of the backup again.
    LoadScenario(CurrentScenarioName());
  }
};

// Last resort when not even the working snapshot can be restored. The ten seconds leave the notice
// readable before the program ends; callers still return right after the call.
void ReturnFailedQuit() {
  Beep();
  Notice(500, u8"ゲーム画面復帰用データの破損です！！"_sj,
         u8"マシンかＯＳトラブルの可能性があります"_sj, u8"安全のため強制終了します"_sj);
  Pause(10000);
  QuitProgram();
}

// The slot name stands on the line below the command, and g.CurrentLine is left on that line. All
// checks come before the copy, so a refused save leaves the old slot untouched.
void CompleteSave() {
  g.CurrentLine += 1;
  const char* name = ScenarioLine(g.CurrentLine);
  if (FileExists(g.save_folda) != 1) {
    ErrorReport(u8"セーブ専用のフォルダがありません"_sj, "");
    return;
  }
  if (g.R_spt_do != 1) {
    ErrorReport(u8"＃セーブ完全は右クリックシナリオでの専用命令です"_sj,
                u8"シナリオを見直してください"_sj);
    return;
  }
  // Refuses anything below the limit: 29999999 bytes fail, 30000000 pass.
  if (FreeBytes() <= kSlotSaveMinFreeBytes - 1) {
    Notice(500, u8"ハードディスクの空き容量が３０Ｍ以下です"_sj,
           u8"安全の為、空き容量を確保してください"_sj, "");
    Pause(3000);
    return;
  }
  // The working snapshot already holds this moment; emptying it would lose the return.
  if (!IsWorkingSnapshot(name)) {
    if (!SlotNameAllowed(name)) {
      ErrorReport(u8"セーブに失敗しました"_sj, name);
      return;
    }
    // The slot receives the moment the system screen was opened, not the present state, which by
    // now belongs to the right-click scenario.
    if (CopySnapshot(kWorkingSnapshot, name) != 0) {
      ErrorReport(u8"セーブに失敗しました"_sj, u8"マシントラブルかＯＳ不調の可能性があります"_sj);
      return;
    }
  }
  Notice(300, "", u8"セーブしました"_sj, "");
  Pause(2000);
}

void CompleteLoad(bool check) {
  g.CurrentLine += 1;
  const char* name = ScenarioLine(g.CurrentLine);
  if (g.R_spt_do != 1) {
    ErrorReport(u8"＃ロード完全は右クリックシナリオでの専用命令です"_sj,
                u8"シナリオを見直してください"_sj);
    return;
  }
  // The name is tested first, so no path is built from a refused one. A result of 2 means a file,
  // so a folder called "data" does not count as a save.
  if (!SlotNameAllowed(name) || FileExists(SlotDataName(name).c_str()) != 2) {
    if (!check) {
      ErrorReport(u8"セーブデータがありません"_sj, name);
      return;
    }
    g.CurrentLine += 1;
    const char* label = ScenarioLine(g.CurrentLine);
    const int at = LabelSearch(label);
    if (at < 0) {
      ErrorReport(u8"＃ロード確認時のラベルが見つかりません"_sj, label);
      return;
    }
    g.CurrentLine = at;
    return;
  }
  g.FullLoadPending = 1;
  SetText(g.load_kanzen_folda, name);
  // Steps onto the label line, so that it is not taken for the next command.
  if (check) g.CurrentLine += 1;
}

}  // namespace

void SetSystemScreenLinks(const SystemScreenLinks& links) { sLinks = links; }

bool SlotNameAllowed(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (FindText(name, "\\") >= 0 || FindText(name, "/") >= 0) return false;
  const std::string folded = FoldedSlotName(name);
  // Names made only of blanks and dots, "." and ".." among them, have folded to nothing here and
  // would not name a folder of their own.
  if (folded.empty()) return false;
  return folded.rfind(".tsumugi-", 0) != 0;
}

void RecoverSlotCopies() {
  if (FileExists(g.save_folda) != 1) return;
  platform::RecoverFolderSwaps(platform::ResolveGamePath(g.save_folda), SnapshotFileNames());
  platform::InvalidateListingCache();
}

// The source must not be the working snapshot when the target is, because the target is emptied
// before anything is copied. CompleteSave skips the call in that case.
int CopySnapshot(const char* from, const char* to) {
  const std::string fromFolder = SnapshotFolderName(from);
  const std::string toFolder = SnapshotFolderName(to);
  if (IsWorkingSnapshot(to)) {
    // The working snapshot is emptied and written as the snapshot format has it.
    ClearSnapshotFolder(toFolder);
    if (FileExists(toFolder.c_str()) != 1 && !platform::CreateGameFolder(toFolder)) return 1;
    for (const std::string& file : SnapshotFileNames()) {
      const std::string source = fromFolder + "\\" + file;
      // Both folders are tested again for each file, so one that disappears midway ends the copy
      // with 2 instead of passing as a row of absent files.
      if (FileExists(fromFolder.c_str()) != 1 || FileExists(toFolder.c_str()) != 1) return 2;
      // A snapshot need not hold all its files; an absent one is skipped and, the target having
      // been emptied, stays absent there too.
      if (FileExists(source.c_str()) != 2) continue;
      if (!platform::CopyGameFile(source, toFolder + "\\" + file, nullptr)) return 3;
    }
    platform::InvalidateListingCache();
    return 0;
  }
  std::string toHost;
  if (!platform::ResolveGamePathForWrite(toFolder, toHost)) return 1;
  const int result = platform::ReplaceFolderWithCopies(platform::ResolveGamePath(fromFolder),
                                                       toHost, SnapshotFileNames());
  // Done whatever the result, because a swap that failed may already have changed the folder.
  platform::InvalidateListingCache();
  return result;
}

void OpenSystemScreen() {
  Notice(300, u8"システム画面を起動中です"_sj, "", u8"しばらくお待ちください"_sj);
  // Interrupted swaps are settled before this opening writes anything into the save folder.
  RecoverSlotCopies();
  if (FileExists(g.save_folda) != 1) platform::CreateGameFolder(g.save_folda);
  const std::string working = SnapshotFolderName(kWorkingSnapshot);
  if (FileExists(working.c_str()) != 1) platform::CreateGameFolder(working);
  // Must come before the scenario is entered and before the resets below; otherwise the snapshot
  // would hold the system screen's font and flags instead of the game's.
  if (WriteSnapshot(kWorkingSnapshot) != 0) {
    Notice(400, u8"システム画面準備中に"_sj, u8"問題が発生しました。"_sj,
           u8"安全のため元の画面に戻ります"_sj);
    Pause(10000);
    // The screen did not open: no return may skip the forced opening's line.
    g.dokodemo_kyousei_F = 0;
    return;
  }
  if (sLinks.enterRightClickScenario == nullptr || sLinks.enterRightClickScenario() != 1) {
    g.dokodemo_kyousei_F = 0;
    return;
  }
  // From here the system screen gets its own plain settings. The game's values are in the working
  // snapshot and return with RestoreSnapshot.
  g.moji_size = 18;
  SetText(g.Font_name, u8"ＭＳ ゴシック"_sj);
  SetText(g.Font_name_sen, u8"ＭＳ ゴシック"_sj);
  SetText(g.Font_name_henSu, u8"ＭＳ ゴシック"_sj);
  // The fonts are made from the size and faces set above, so this has to follow them.
  if (sLinks.recreateFonts != nullptr) sLinks.recreateFonts();
  g.Mouse_Cursol_1F = 0;
  g.Mouse_Cursol_UraF = 0;
  g.Mouse_Cursol_MatiF = 0;
  g.Kle_M_s = 0;
  g.Kle_M_NO = 0;
  g.Kle_M_i = 0;
  g.hyo_Kle_M = 0;
  g.sentaku_sinario_F = 0;
  g.iti_moji_F = 0;
  g.map_f = 0;
}

// Any line that does not begin with the save command is handled as a load, so the caller must pass
// only these two commands.
void CompleteSaveLoadCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃セーブ"_sj)) {
    CompleteSave();
  } else {
    CompleteLoad(Contains(line, u8"確認"_sj));
  }
}

void ReturnFromSystemScreen() {
  const bool pending = g.FullLoadPending == 1;
  // The slot's own state file brings its own load_kanzen_folda: the name is kept here.
  const std::string slot = pending ? std::string(g.load_kanzen_folda) : kWorkingSnapshot;
  const int restored = RestoreSnapshot(slot.c_str());
  // -1 counts as restored: the state is back and only a layer is missing, which is no reason to
  // give up the game.
  const bool restoredOk = restored == 0 || restored == -1;
  if (!pending) {
    if (!restoredOk) {
      ReturnFailedQuit();
      return;
    }
    g.R_spt_do = 0;
    return;
  }
  bool loaded = false;
  // A slot whose screen did not come back is not loaded: its story under the working
  // snapshot's screen would be neither game.
  if (restoredOk) {
    // Taken only after the slot's state is in place and just before its variables are read, since
    // LoadVariables may fail after replacing some of them.
    VariablesBackup backup;
    backup.Take();
    loaded = LoadVariables(SlotDataName(slot.c_str()).c_str(), 1) == 1;
    if (!loaded) backup.GiveBack();
  }
  if (!loaded) {
    Beep();
    Notice(500, u8"ゲーム・データの破損です！！"_sj,
           u8"データファイル削除などの可能性があります"_sj, u8"安全のためゲーム画面に戻ります"_sj);
    Pause(5000);
    g.FullLoadPending = 0;
    // The working snapshot still holds the moment the screen was opened, so a damaged slot leads
    // back to the running game. Only if this fails as well does the program end.
    const int again = RestoreSnapshot(kWorkingSnapshot);
    if (again != 0 && again != -1) {
      ReturnFailedQuit();
      return;
    }
  }
  g.R_spt_do = 0;
}

// Works from the front, one marker per round, until none is left. "A＃時間（x）＃B" becomes "AデータなしB"
// when slot x has no data file. The inserted text contains no marker, so each round leaves one
// fewer.
void ExpandSaveTimes(std::string& text) {
  const std::string open = u8"＃時間（"_sj;
  const std::string close = u8"）＃"_sj;
  for (;;) {
    const int at = FindText(text.c_str(), open.c_str());
    if (at < 0) return;
    const std::string before = text.substr(0, static_cast<size_t>(at));
    const std::string rest = text.substr(static_cast<size_t>(at) + open.size());
    // Without a closing marker the whole rest of the text is taken as the name, and nothing
    // follows the inserted time.
    const int end = FindText(rest.c_str(), close.c_str());
    const std::string name = end < 0 ? rest : rest.substr(0, static_cast<size_t>(end));
    const std::string after = end < 0 ? "" : rest.substr(static_cast<size_t>(end) + close.size());
    // The time shown is that of the slot's variable file. Without a save folder the name is looked
    // up as a game file as it stands.
    const std::string file = FileExists(g.save_folda) == 1 ? SlotDataName(name.c_str()) : name;
    platform::LocalTime t;
    char written[64];
    if (platform::GameFileWriteTime(file, t)) {
      std::snprintf(written, sizeof written, "%04d%s%02d%s%02d%s %02d:%02d", t.year, u8"年"_sj,
                    t.month, u8"月"_sj, t.day, u8"日"_sj, t.hour, t.minute);
    } else {
      std::snprintf(written, sizeof written, "%s", u8"データなし"_sj);
    }
    // As every expansion, this one stops where the text would no longer fit; the markers
    // left are shown as they stand.
    std::string expanded = before + written + after;
    // Only growth is stopped: a text already over the limit may still be replaced by one that is
    // no longer than it was.
    if (expanded.size() > kExpandedTextMax && expanded.size() > text.size()) return;
    text = std::move(expanded);
  }
}

}  // namespace tsumugi
