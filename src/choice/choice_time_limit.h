// The time limit of a choice: ＃時間（milliseconds）＃ on the command line, and its check on
// every frame tick, which leads to the block's label ＃0 when the time runs out.
#pragma once

namespace tsumugi {

/// Reads the limit between the first "＃時間（" and the "）＃" after it on the command line and
/// starts it on the clock. False after reporting a missing closer, an expression that does not
/// evaluate or a negative time (no limit runs then).
bool StartChoiceTimeLimit(const char* commandLine);

/// Frame tick: when a running limit has passed, closes the open choice (or colour-map choice,
/// or ends the typing game) and continues after the block's label ＃0. A limit with nothing open
/// is dropped.
void CheckChoiceTimeLimit();

/// What the typing game does when its time is up (it stores the time where the game asks).
using TypingTimeUpHandler = void (*)();

/// Sets (or, with nullptr, removes) the typing game's handler. Without one a typing game whose
/// time is up only ends.
void SetTypingTimeUpHandler(TypingTimeUpHandler handler);

}  // namespace tsumugi
