// The commands that change variables: assignment lines, ＃ランダム, ＃切り直し and
// ＃文字変数代入.
#pragma once

namespace tsumugi {

/// An assignment line target＝expression (the line at g.CurrentLine) to a numeric variable or
/// array element; afterwards the variable display is marked for refresh when it is shown.
void AssignmentCommand();

/// ＃ランダム: the next line names a variable, the line after it the maximum; the variable
/// becomes a random integer 1 ... maximum.
void RandomCommand();

/// ＃切り直し: the next line is an element reference name［N］; elements 1 ... N receive a random
/// permutation of 1 ... N.
void ShuffleCommand();

/// ＃文字変数代入: the next line names a string variable, the line after it the text, whose
/// embedded values are expanded; sets hen_henkou.
void StringAssignCommand();

}  // namespace tsumugi
