// The default dialogue frame: a thin border around the dialogue window in MojiBack, drawn at
// start, by the dialogue window's commands, by ＃全画面オフ and after a restore.
#pragma once

namespace tsumugi {

/// Clears MojiBack to white (transparent), then draws a 2-pixel border of (100, 100, 255) just
/// inside the rectangle (serifu_X, serifu_Y, serifu_W, serifu_H). Any rectangle is accepted: what
/// falls outside the layer is cut off.
void DrawDefaultFrame();

}  // namespace tsumugi
