// The game's font folder "tumufont": its files registered at start (for this process only) and
// removed at exit, with the folder's messages.
#pragma once

namespace tsumugi {

/// Most font files the folder may hold; one more and none is registered.
inline constexpr int kMaxFontFolderFiles = 20;

/// Registers the font files of the folder "tumufont" (start-up, before the window exists):
/// ".ttf", ".ttc" and ".fon" files in any case, names longer than 4 characters; folders and
/// other files are reported and skipped, more than 20 font files register none, a file that
/// cannot be registered is reported and the others still are. Sets g.font_file_list,
/// g.font_file_MAX and g.Add_fontF.
void RegisterFontFolder();

/// Removes the registered files (exit); g.Add_fontF = 0.
void UnregisterFontFolder();

}  // namespace tsumugi
