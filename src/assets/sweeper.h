// The temporary-file sweeper: the second instance of the program that removes the movie
// temporaries after the game has ended.
#pragma once

namespace tsumugi {

/// Number of movie temporaries "av_deco0" ... "av_deco899" the sweeper looks for.
inline constexpr int kMovieTemporaryCount = 900;

/// Waits until the process pid has ended (no wait when it is gone), then deletes the files
/// "av_deco0" ... "av_deco899" of the game folder; folders of those names stay. Returns 0, the
/// sweeper's exit code.
int SweepTemporaries(int pid);

}  // namespace tsumugi
