// Message boxes over SDL_ShowMessageBox: OK or Yes/No, caption and text converted from
// Shift-JIS to UTF-8; where the system cannot show a box, the player draws it itself.
#pragma once

#include <cstdint>

#include "platform/message_box.h"
#include "platform/text.h"

namespace tsumugi::platform {

class SdlWindow;

/// Message boxes of a run with a screen. Boxes are owned by the window once it exists.
class SdlMessageBoxes : public MessageBoxes {
 public:
  /// owner: the window whose boxes these are (may be nullptr, or not yet created); text: the
  /// text service the drawn boxes use (nullptr: none are drawn).
  explicit SdlMessageBoxes(SdlWindow* owner = nullptr, TextRenderer* text = nullptr)
      : mOwner(owner), mText(text) {}
  /// Shows the box and waits for the answer. Where SDL cannot show a system box (no dialog
  /// tool, no fonts on the X server) the box is drawn in the game window, or before it exists
  /// in a window of its own. Only where no box can be shown at all is it printed on stderr and
  /// answered with OK or yes.
  MessageAnswer Show(std::string_view captionSjis, std::string_view textSjis,
                     MessageButtons buttons) override;
  /// The same with the system box's icon (the drawn box has none).
  MessageAnswer ShowWithIcon(std::string_view captionSjis, std::string_view textSjis,
                             MessageButtons buttons, MessageIcon icon) override;

 private:
  MessageAnswer ShowBox(std::string_view captionSjis, std::string_view textSjis,
                        MessageButtons buttons, uint32_t flags);
  SdlWindow* mOwner;
  TextRenderer* mText;
};

}  // namespace tsumugi::platform
