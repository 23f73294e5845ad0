// The branches that pick an alternative of their block without asking the player: by range,
// by maximum and by string.
#pragma once

namespace tsumugi {

/// Command ＃分岐範囲: a base expression and rising separators pick "＃0"..."＃99".
void RangeBranchCommand();

/// Command ＃分岐最大: the position of the first largest of up to 100 expressions picks the
/// label "＃1"...
void MaximumBranchCommand();

/// Command ＃分岐文字: a string variable equal to the next line picks "＃1", otherwise "＃0".
void StringBranchCommand();

}  // namespace tsumugi
