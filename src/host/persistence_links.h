// The links of the persistence subsystem to the others: what a snapshot and the system screen
// have done by the pictures, sounds, fonts, notices and the scenario calls.
#pragma once

namespace tsumugi {

/// Connects the snapshot, the system screen, ＃セーブ完全 / ＃ロード完全, the save times of
/// displayed text and the forced opening of ＃どこでもセーブ強制.
void ConnectPersistence();

}  // namespace tsumugi
