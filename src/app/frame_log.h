// The frame log (--frame-log): one line for each frame the tick composes, with the real time,
// the clock's tick count and the values the animation step moves, to check the pacing.
#pragma once

#include <string>

namespace tsumugi {

/// Opens (creates or truncates) the log and writes its heading line. False with a message in
/// error when it cannot be written.
bool OpenFrameLog(const std::string& path, std::string& error);

/// True while the log is open.
bool FrameLogOpen();

/// Writes one tab-separated line: milliseconds of real time since the log was opened (three
/// decimals), the clock's tick count, then ani_NO, ZenAni_NO, fade_s, fadeIn_s, fadeOut_s,
/// fade_para, Gousei_s, wipu_f, wipu_NO, scr1_x, scr1_y, scr2_x, scr2_y, scr3_x, scr3_y,
/// iti_moji_n, Kle_M_NO, Kle_Futuu_NO and Kle_Ura_NO.
void LogFrame();

/// Flushes and closes the log.
void CloseFrameLog();

}  // namespace tsumugi
