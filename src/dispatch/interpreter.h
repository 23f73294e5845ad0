// The interpreter: executes the scenario line at g.CurrentLine.
#pragma once

namespace tsumugi {

/// Executes the line at g.CurrentLine: head commands, block ends, text and declaration lines
/// of open blocks, comments, then the command table; unknown lines are reported. Handlers
/// may move g.CurrentLine; the caller advances past the line.
void ExecuteLine();

/// The restrictions of the choice scenario and the right-click scenario: 1 when the line at
/// g.CurrentLine is refused (and reported), 0 otherwise.
int CheckRestrictions();

}  // namespace tsumugi
