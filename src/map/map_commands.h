// The map mode's commands: the hero and character lines, the map block of ＃マップ裏画面 with
// its entry list, the block's end, and the all-off forms.
#pragma once

namespace tsumugi {

/// A line beginning with "＃マップ" at g.CurrentLine.
void MapCommand();

/// ＃マップ裏画面: the colour map, the entries, the block's range, and the map starts.
void OpenMapBlock();

/// The map block's "＃＃＃＃" reached by execution: the map resumes (the colour map loaded
/// again) or, with the hero gone, ends. Any other "＃＃＃＃" is left alone.
void MapBlockEnd();

/// ＃全マップキャラオフ: characters 1 ... 24 off (the hero stays).
void AllMapCharactersOff();

}  // namespace tsumugi
