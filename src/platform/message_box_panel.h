// A message box that the player draws itself, for where the system cannot show one: a title
// bar with the caption, the text's lines, OK or Yes/No buttons, drawn into a surface with the
// text service; it takes keys and the mouse and says which button was chosen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tsumugi::platform {

/// What one input did to the panel.
struct PanelInput {
  bool redraw = false;                  ///< the panel looks different now
  std::optional<MessageAnswer> answer;  ///< set once a button is chosen
};

/// The drawn box. Positions are relative to the panel's top-left corner.
class MessageBoxPanel {
 public:
  /// Lays the box out for its caption and text (Shift-JIS, lines separated by '\n').
  MessageBoxPanel(TextRenderer& text, std::string_view captionSjis, std::string_view textSjis,
                  MessageButtons buttons);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  /// Number of buttons (1 for OK, 2 for Yes and No).
  int ButtonCount() const { return static_cast<int>(mButtons.size()); }
  /// The place of button index (0: OK or Yes, 1: No).
  Rect ButtonRect(int index) const;
  /// The button that Enter and Space choose.
  int Focus() const { return mFocus; }

  /// Draws the box with its top-left corner at (x, y), clipped to the target.
  void Draw(Surface& target, int x, int y) const;

  /// Enter and Space choose the focused button, Escape chooses OK or No, Y and N choose Yes
  /// and No, the arrow keys and Tab move the focus. vk: a virtual-key code.
  PanelInput KeyDown(int vk);
  /// The left button went down: a button under it is pressed and takes the focus.
  PanelInput MouseDown(int x, int y);
  /// The pointer moved: a pressed button looks pressed only while the pointer is on it.
  PanelInput MouseMove(int x, int y);
  /// The left button came up: the pressed button is chosen when the pointer is still on it.
  PanelInput MouseUp(int x, int y);
  /// The answer of a box closed without a button (its window's close box): OK or No.
  MessageAnswer CloseAnswer() const;

 private:
  struct Button {
    std::string labelSjis;
    MessageAnswer answer;
    Rect rect;
  };

  int ButtonAt(int x, int y) const;
  void DrawButton(Surface& target, int x, int y, int index) const;

  TextRenderer& mText;
  std::unique_ptr<Font> mFont;
  std::unique_ptr<Font> mCaptionFont;
  std::string mCaptionSjis;
  std::vector<std::string> mLines;
  std::vector<Button> mButtons;
  int mLineHeight = 0;
  int mWidth = 0;
  int mHeight = 0;
  int mTextTop = 0;
  int mFocus = 0;
  int mPressed = -1;           // the button the mouse went down on, or -1
  bool mPressedShown = false;  // the pointer is on the pressed button
};

}  // namespace tsumugi::platform
