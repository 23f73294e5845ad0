// The click mark and the pseudo cursors: their commands, their frame counters on the animation
// clock, and the pseudo cursor's place in the frame.
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// Which pseudo cursor a frame shows.
enum class PseudoCursorKind {
  kNone,
  kColorMap,  ///< over a selectable area of an open colour-map choice (UraCursorStrip)
  kWaiting,   ///< while the click mark would show (KleStrip)
  kNormal,    ///< otherwise (CursorStrip)
};

/// The first kind that applies: the colour-map cursor while a colour-map choice has an item
/// under the mouse, the waiting cursor while hyo_Kle_M is 1, the normal cursor, or none.
PseudoCursorKind ChoosePseudoCursor();

/// Where a cursor frame goes: the source rectangle in its strip and the screen position.
struct CursorBlit {
  platform::Rect source;
  int x = 0;
  int y = 0;
};

/// The part of a 210x160 cursor frame, whose column starts at frameLeft in its strip, that
/// shows with the hot spot (hotX, hotY) at the mouse position (mouseX, mouseY): cut at the
/// screen's edges, drawn from the top-left corner of what is left.
CursorBlit PseudoCursorBlit(long long frameLeft, long long hotX, long long hotY, long long mouseX,
                            long long mouseY);

/// Composition: the chosen pseudo cursor at the mouse, keyed, while the mouse is over the
/// window (g.MouseInWindow).
void DrawPseudoCursor(platform::Surface& back);

/// Animation step: the click mark's frame (shared with the waiting cursor) while either is on,
/// then the colour-map and normal cursors' frames while they animate, each back and forth
/// between 1 and its number of frames.
void CursorFrameStep();

/// Command ＃クリックマーク (row 52): the click mark's strip and, with 位置, its position after
/// dialogue blocks; ＃クリックマークオフ removes it.
void ClickMarkCommand();

/// Command ＃疑似カーソル / ＃擬似カーソル (row 57): the normal cursor, with 待ち the waiting
/// cursor, with 裏画面 the colour-map cursor, each animated with アニメ; オフ switches off the
/// kind named (all three without a kind).
void PseudoCursorCommand();

}  // namespace tsumugi
