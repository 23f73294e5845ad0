// The path commands ＃絵のパス, ＃音のパス and ＃シナリオのパス.
#pragma once

namespace tsumugi {

/// Copies the line after the command into bm_path, wv_path or tx_path.
void PathCommand();

}  // namespace tsumugi
