// Showing a message box that the player draws itself (platform/message_box_panel.h) with SDL:
// over the picture of the game window when it exists, otherwise in a small window of its own,
// and waiting for the answer.
#pragma once

#include <optional>
#include <string_view>

#include "platform/message_box_panel.h"

namespace tsumugi::platform {

class SdlWindow;

/// Shows the panel and waits until a button is chosen or the box is closed. owner: the game
/// window (nullptr, or not created yet: the box gets a window of its own, captioned
/// captionUtf8). nullopt when there is no video to show it with.
std::optional<MessageAnswer> RunDrawnMessageBox(MessageBoxPanel& panel,
                                                std::string_view captionUtf8, SdlWindow* owner);

}  // namespace tsumugi::platform
