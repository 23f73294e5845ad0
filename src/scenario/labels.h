// The label and jump commands: ＃ラベル, ＃ＧＯ, and "＃0"..."＃9" and "＃＃＃＃" reached by
// execution.
#pragma once

namespace tsumugi {

/// Command ＃ラベル: steps over the label-name line.
void LabelCommand();

/// Command ＃ＧＯ / ＃GO: jumps to the label named on the next line.
void GoCommand();

/// A numbered label reached by execution: the alternative before it has ended, so execution
/// goes on at the "＃＃＃＃" that closes its block.
void NumberedLabelCommand();

/// A "＃＃＃＃" reached by execution: ends a block; nothing to do for the scenario itself.
void BlockEndCommand();

}  // namespace tsumugi
