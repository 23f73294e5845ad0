// The notice box of the save screens: a green-framed white box in the middle of the frame with
// up to four lines of text.
#pragma once

namespace tsumugi {

/// Composes the frame without presenting it, draws a box width wide (100 high with a fourth
/// text, else 80) in the middle of the back buffer with the texts at 20-pixel steps, and
/// presents it. The box stays until the next frame is composed. text4 may be nullptr.
void ShowNotice(int width, const char* text1, const char* text2, const char* text3,
                const char* text4 = nullptr);

/// Sees every notice's texts (nullptr for those not given) before it is drawn.
using NoticeObserver = void (*)(const char* text1, const char* text2, const char* text3,
                                const char* text4);
/// Sets (or, with nullptr, removes) the observer of notices.
void SetNoticeObserver(NoticeObserver observer);

}  // namespace tsumugi
