// The system screen: its opening over the working snapshot, ＃セーブ完全 / ＃ロード完全 /
// ＃ロード完全確認 inside the right-click scenario, the crash-safe slot copy, the return to the
// game and the save times of the slot lists.
#pragma once

#include <string>

namespace tsumugi {

/// The work of other subsystems the system screen needs, connected by the host.
struct SystemScreenLinks {
  /// Enters the right-click scenario (CallScenario with the right-click kind); 1 entered.
  int (*enterRightClickScenario)() = nullptr;
  /// Makes the fonts again from the face settings and sizes.
  void (*recreateFonts)() = nullptr;
};

/// Sets the links (the host's ConnectSubsystems).
void SetSystemScreenLinks(const SystemScreenLinks& links);

/// Opens the system screen: writes the working snapshot and enters the right-click scenario,
/// or, when the snapshot fails, says so and lets the game go on.
void OpenSystemScreen();

/// Handler of the "完全" forms of ＃セーブ and ＃ロード (the line at g.CurrentLine).
void CompleteSaveLoadCommand();

/// The right-click scenario has ended: restores the working snapshot, or loads the slot marked
/// for loading, and clears g.R_spt_do.
void ReturnFromSystemScreen();

/// Replaces each "＃時間（slot）＃" of text by the slot's save time or "データなし".
void ExpandSaveTimes(std::string& text);

/// True when a slot name may name a slot folder: not empty, no "\" or "/", not "." or "..", and
/// not one of the swap's own ".tsumugi-" names.
bool SlotNameAllowed(const char* name);

/// Copies a snapshot into another snapshot folder of the save folder. A slot is replaced
/// whole by a swap, so a crash leaves the old slot or the new one; the working snapshot is
/// emptied and written. 0 success; non-zero the step that failed.
int CopySnapshot(const char* from, const char* to);

/// Puts right what a slot copy cut short in the save folder (start-up and each opening).
void RecoverSlotCopies();

}  // namespace tsumugi
