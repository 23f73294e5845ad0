// SDL message boxes: Enter picks OK or Yes, Escape picks OK or No; the drawn box where SDL has
// none to offer.
#include "platform/sdl/sdl_message_boxes.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/message_box_panel.h"
#include "platform/sdl/drawn_message_box.h"
#include "platform/sdl/sdl_window.h"

namespace tsumugi::platform {

MessageAnswer SdlMessageBoxes::Show(std::string_view captionSjis, std::string_view textSjis,
                                    MessageButtons buttons) {
  return ShowBox(captionSjis, textSjis, buttons, SDL_MESSAGEBOX_INFORMATION);
}

MessageAnswer SdlMessageBoxes::ShowWithIcon(std::string_view captionSjis, std::string_view textSjis,
                                            MessageButtons buttons, MessageIcon icon) {
  return ShowBox(captionSjis, textSjis, buttons,
                 icon == MessageIcon::kError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION);
}

// Tries the system box, then the drawn box, then stderr; each step is reached only when the one
// before could not show anything.
MessageAnswer SdlMessageBoxes::ShowBox(std::string_view captionSjis, std::string_view textSjis,
                                       MessageButtons buttons, uint32_t flags) {
  // Both strings must live until the box has been answered, since data holds only pointers into
  // them.
  const std::string caption = SjisToUtf8(captionSjis);
  const std::string text = SjisToUtf8(textSjis);
  enum : int { kIdOk = 1, kIdYes = 2, kIdNo = 3 };
  // The one button carries both key flags, so Enter and Escape both answer an OK box.
  const SDL_MessageBoxButtonData okButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIdOk,
       "OK"},
  };
  const SDL_MessageBoxButtonData yesNoButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kIdYes, reinterpret_cast<const char*>(u8"はい")},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIdNo, reinterpret_cast<const char*>(u8"いいえ")},
  };
  const bool yesNo = buttons == MessageButtons::kYesNo;
  SDL_MessageBoxData data{};
  data.flags = flags;
  // Before the window is created its handle is null too, and the box then has no parent.
  data.window = mOwner != nullptr ? mOwner->Handle() : nullptr;
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = yesNo ? 2 : 1;
  data.buttons = yesNo ? yesNoButtons : okButtons;
  // SDL also reports -1 when a box is closed without a button, so no button id may be -1.
  int chosen = -1;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
    if (mText != nullptr) {
      MessageBoxPanel panel(*mText, captionSjis, textSjis, buttons);
      // The panel takes the Shift-JIS strings, the window caption the UTF-8 one. An empty answer
      // means that no box could be drawn either, and control falls through to stderr.
      if (const std::optional<MessageAnswer> answer = RunDrawnMessageBox(panel, caption, mOwner)) {
        return *answer;
      }
    }
    std::fprintf(stderr, "[message box: %s]\n%s\n", caption.c_str(), text.c_str());
    // A box that nobody could see counts as Yes, whereas one the user closes counts as No.
    chosen = yesNo ? kIdYes : kIdOk;
  }
  if (!yesNo) return MessageAnswer::kOk;
  // Closing the box without a button counts as No, as Escape does.
  return chosen == kIdYes ? MessageAnswer::kYes : MessageAnswer::kNo;
}

}  // namespace tsumugi::platform
