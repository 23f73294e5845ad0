// The text input box: a one-line edit box over the presented picture in which the player types
// a text (the dialog of ＃文字入力). It takes the window's keys and text while it has the focus,
// shows the input method's composition, and is drawn over every presented frame while open.
#pragma once

#include <string>

#include "platform/surface.h"
#include "platform/window.h"

namespace tsumugi::platform {

/// Where the box sits in the picture (a popup at dialog position 100, 100, size 120 x 14
/// dialog units of 8 x 16 pixels) and where its edit field sits inside it.
inline constexpr int kInputBoxX = 200;
inline constexpr int kInputBoxY = 200;
inline constexpr int kInputBoxWidth = 240;
inline constexpr int kInputBoxHeight = 28;
inline constexpr int kInputFieldX = kInputBoxX + 2;
inline constexpr int kInputFieldY = kInputBoxY + 2;
inline constexpr int kInputFieldWidth = 236;
inline constexpr int kInputFieldHeight = 24;

/// The text input box service.
class TextInputBox {
 public:
  virtual ~TextInputBox() = default;
  /// Opens the box empty and focused; it holds at most limitBytes bytes of Shift-JIS text.
  virtual void Open(int limitBytes) = 0;
  /// Closes the box (nothing happens when it is closed).
  virtual void Close() = 0;
  /// True while the box is open.
  virtual bool IsOpen() const = 0;
  /// The dialog's message check: offers a window message to the open box. True when the box
  /// took it (keys and text while it has the focus, a click on the box, which gives it the
  /// focus); a click elsewhere takes its focus away and is left to the window.
  virtual bool TakeMessage(const WindowMessage& msg) = 0;
  /// True once after Enter was pressed in the box, with its text (Shift-JIS) in sjis.
  virtual bool TakeEntered(std::string& sjis) = 0;
  /// Draws the open box over a presented frame.
  virtual void DrawOver(Surface& frame) = 0;
};

}  // namespace tsumugi::platform
