// Searches over the loaded scenario for labels, numbered branch labels and block ends.
#pragma once

namespace tsumugi {

/// Line index of the label-name line equal to name that sits directly under a ＃ラベル line
/// (the first from the top), or -1.
int LabelSearch(const char* name);

/// Forward search from g.CurrentLine + 1 for a line equal to target. Mode "選択": at the block
/// level of the command at g.CurrentLine (nested blocks skipped); mode "数": the line closing
/// the block g.CurrentLine is in. Line index or -1.
int BlockSearch(const char* target, const char* mode);

/// After a pick: the line of the numbered label "＃<result>" of the choice block, or -1 after
/// reporting why not. Resets g.result to 0 in every case.
int ChoiceLabelJump();

}  // namespace tsumugi
