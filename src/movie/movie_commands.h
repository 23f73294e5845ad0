// Command ＃ムービー (its path form and the movie itself) and the movie's share of the frame
// tick; the player of the movie that plays.
#pragma once

namespace tsumugi {

/// Command row ＃ムービー: a line that contains "のパス" copies the line after it into av_path;
/// otherwise the line after it names the movie (av_path + name + av_kaku), which starts
/// playing with move_F = 1.
void MovieCommand();

/// The frame tick while move_F is 1: the frame due goes into the back buffer; a movie that has
/// ended is stopped, closed and dropped, and move_F is cleared. The caller presents.
void MovieTick();

/// Stops and drops a playing movie (quit path, reset); move_F stays as it is.
void ReleaseMovie();

}  // namespace tsumugi
