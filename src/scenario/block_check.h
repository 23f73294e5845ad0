// The block check: every block-opening command of a scenario needs its closing "＃＃＃＃".
#pragma once

namespace tsumugi {

/// Counts block openings and ends over slots 0 to g.LineCount inclusive; reports the first
/// surplus "＃＃＃＃" or the number missing at the end, and sets g.BlockCheckFailed then.
void CheckBlocks();

}  // namespace tsumugi
