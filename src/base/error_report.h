// The red error page that names the failing line, the scenario file and the path settings.
#pragma once

namespace tsumugi {

/// Shows the error page (unless ＃エラーオフ is in force) and makes the engine wait for Enter or
/// a click. Both texts are Shift-JIS.
void ErrorReport(const char* message, const char* secondText);

/// Called for every page shown, with the page's line number (as shown), the file name at the
/// current stack level and the two texts; the headless driver's error log hooks in here.
using ErrorPageObserver = void (*)(int lineNumber, const char* fileName, const char* message,
                                   const char* secondText);
/// Sets (or, with nullptr, removes) the observer of shown pages.
void SetErrorPageObserver(ErrorPageObserver observer);

/// Command ＃エラー / ＃エラーオフ: turns the error pages on or off.
void ErrorCommand();

}  // namespace tsumugi
