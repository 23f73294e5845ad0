// The partial pictures 部分絵１, 部分絵２ (under the person) and 部分人物１, 部分人物２ (over it):
// their still and animated forms and their off commands.
#pragma once

namespace tsumugi {

/// Commands ＃部分絵１, ＃部分絵２, ＃部分人物１, ＃部分人物２ (row 38) and ＃部分アニメ絵１ …
/// ＃部分アニメ人物２ with ランダム or 音 (row 32), each with a full-width or an ASCII digit:
/// loads the strip picture and places it at X, Y.
void PartialPictureCommand();

/// The sixteen off commands of row 13: ＃部分絵１オフ … hide a partial picture,
/// ＃部分アニメ絵１オフ … stop its animation on frame 1.
void PartialPictureOffCommand();

/// The partial picture a command line names: 1, 2 (部分絵), 3, 4 (部分人物), or 0 when the
/// line names none. animated tells whether it is the アニメ form.
int PartialPictureNumber(const char* line, bool& animated);

}  // namespace tsumugi
