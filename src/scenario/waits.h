// The plain waits a scenario asks for (the click wait itself is the interpreter's head test):
// timed wait, click position, the Space-key skip switch and the frame-time measurement.
#pragma once

namespace tsumugi {

/// Command ＃時間待ち: waits the milliseconds of the expression on the next line.
void TimeWaitCommand();

/// Command ＃クリック位置: waits for a left click whose position goes into the two numeric
/// variables named on the next two lines.
void ClickPositionCommand();

/// The left click that ends a ＃クリック位置 wait, at picture coordinates (x, y): stores the
/// position in the variables of the X and Y lines (the X line is at g.CurrentLine).
void StoreClickPosition(int x, int y);

/// Command ＃スキップ / ＃スキップオフ.
void SkipCommand();

/// Command ＃マシンチェック: measures the time per presented frame into the numeric variable
/// named on the next line.
void MachineCheckCommand();

}  // namespace tsumugi
