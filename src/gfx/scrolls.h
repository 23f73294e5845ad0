// The scrolls of the background, person and foreground layers: their command, the scroll
// pictures they show a 640x480 window of, the window's step on the animation clock, the click
// that ends a scroll, and the one stop that every command ending a scroll goes through.
#pragma once

#include <memory>

#include "platform/surface.h"

namespace tsumugi {

/// Number of scrolling layers: 1 絵 (Haikei), 2 人物 (CharData), 3 前景 (Zenkei).
inline constexpr int kScrollLayerCount = 3;

/// Commands ＃絵スクロール, ＃人物スクロール, ＃前景スクロール (row 34): with クリック in the line
/// the click wait of a running scroll, otherwise a scroll start (picture, X step, Y step;
/// ループオフ stops at the picture's edges instead of wrapping).
void ScrollCommand();

/// Animation step 6: the background, person and foreground windows move on by their steps, in
/// that order, wrapping around the picture or, without loop, standing still at its edge.
void ScrollSteps();

/// The click of the first scroll waiting for one (background, else person, else foreground):
/// the scroll ends, the window position goes into the variables named on the lines at
/// g.CurrentLine, and execution resumes after the last of them. Nothing when none waits.
void ScrollClick();

/// Composition: while layer n scrolls and holds its picture, draws the scroll window into the
/// layer's surface (DrawBitmapWrapped); otherwise the surface keeps what it holds.
void DrawScrollWindow(int n, platform::Surface& surface);

/// Stops the scroll of layer n (scr1_s, scr2_s or scr3_s = 0) and frees its picture; the layer
/// keeps the last window drawn into it.
void StopScroll(int n);

/// Stops all three scrolls (＃全画面オフ, reset and release).
void StopAllScrolls();

/// The scroll picture of layer n (ScrollPicture1 .. ScrollPicture3), or nullptr.
const platform::Surface* ScrollPicture(int n);

/// Gives layer n its scroll picture.
void SetScrollPicture(int n, std::unique_ptr<platform::Surface> picture);

/// The snapshot restore's load of scroll picture n from its stored full name (scr1_fname ..):
/// true when it loaded, the scroll's size then taken from it; otherwise (not there, or a JPEG
/// that does not decode) false and the scroll stops.
bool RestoreScrollPicture(int n, const char* fullName);

}  // namespace tsumugi
