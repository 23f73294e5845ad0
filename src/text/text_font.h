// The dialogue font until the font code provides it: one font of Font_name at moji_size.
#pragma once

#include "platform/text.h"

namespace tsumugi {

/// The current dialogue font (made on first use).
const platform::Font* DialogueTextFont();

/// Deletes the dialogue font and makes it again from Font_name and moji_size.
void RemakeDialogueTextFont();

/// Deletes the dialogue font (it is made again on next use).
void ReleaseDialogueTextFont();

}  // namespace tsumugi
