// Message boxes: caption and text in Shift-JIS. Real: SDL message boxes; headless: printed to
// stderr and answered from --answer.
#pragma once

#include <string_view>

namespace tsumugi::platform {

enum class MessageButtons { kOk, kYesNo };
enum class MessageAnswer { kOk, kYes, kNo };
/// The icon beside a box's text.
enum class MessageIcon { kInformation, kError };

/// Message box service.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  /// Shows a box and returns the button chosen.
  virtual MessageAnswer Show(std::string_view captionSjis, std::string_view textSjis,
                             MessageButtons buttons) = 0;
  /// Shows a box with an icon; a service that has no icons shows the plain box.
  virtual MessageAnswer ShowWithIcon(std::string_view captionSjis, std::string_view textSjis,
                                     MessageButtons buttons, MessageIcon icon) {
    (void)icon;
    return Show(captionSjis, textSjis, buttons);
  }
};

}  // namespace tsumugi::platform
