// Message boxes: caption and text in Shift-JIS. Real: SDL message boxes; headless: printed to
// stderr and answered from --answer.
#pragma once

#include <string_view>

namespace tsumugi::platform {

enum class MessageButtons { kOk, kYesNo };
enum class MessageAnswer { kOk, kYes, kNo };

/// Message box service.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  /// Shows a box and returns the button chosen.
  virtual MessageAnswer Show(std::string_view captionSjis, std::string_view textSjis,
                             MessageButtons buttons) = 0;
};

}  // namespace tsumugi::platform
