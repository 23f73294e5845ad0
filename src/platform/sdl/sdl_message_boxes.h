// Message boxes over SDL_ShowMessageBox: OK or Yes/No, caption and text converted from
// Shift-JIS to UTF-8.
#pragma once

#include "platform/message_box.h"

namespace tsumugi::platform {

class SdlWindow;

/// Message boxes of a run with a screen. Boxes are owned by the window once it exists.
class SdlMessageBoxes : public MessageBoxes {
 public:
  /// owner: the window whose boxes these are (may be nullptr, or not yet created).
  explicit SdlMessageBoxes(const SdlWindow* owner = nullptr) : mOwner(owner) {}
  /// Shows the box and waits for the answer. Where no box can be shown (no display), the
  /// box is printed on stderr and answered with OK or yes.
  MessageAnswer Show(std::string_view captionSjis, std::string_view textSjis,
                     MessageButtons buttons) override;

 private:
  const SdlWindow* mOwner;
};

}  // namespace tsumugi::platform
