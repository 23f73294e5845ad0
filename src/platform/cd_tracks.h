// The CD of a game: the track files in the folder "cd" of the game folder, and how a play
// request in TMSF positions (track in the lowest byte, then minutes, seconds, frames of 1/75 s)
// maps onto them. Our own code over POSIX folder listings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tsumugi::platform {

/// Track files by number (1..99): host paths.
using CdTrackFiles = std::map<int, std::string>;

/// The track number of a file name: "track2", "Track02.flac", "track02.cdda.wav" (any case,
/// leading zeros, anything after a dot) give 2; 0 for another name or a number outside 1..99.
int CdTrackNumber(std::string_view fileName);

/// The tracks in the folder "cd" (any case) of the game folder; where two files name one
/// track, the first in byte order counts.
CdTrackFiles FindCdTracks(const std::string& gameFolder);

/// A piece of one track to play: mix frames from start to end (kToTrackEnd: to its end).
struct CdSegment {
  int track = 0;
  uint64_t startFrame = 0;
  uint64_t endFrame = 0;
};
inline constexpr uint64_t kToTrackEnd = UINT64_MAX;

/// Maps "play cdaudio [from F] [to T]" onto segments. Without from: the first track. Without
/// to: to the end of the last track. kMciOk, kMciErrDeviceNotReady (no track file at all) or
/// kMciErrOutOfRange (F or T outside 0..2^32-1, a track outside 1..99 or without a file, T past
/// the last track, or nothing between F and T).
uint32_t MapCdPlay(const CdTrackFiles& tracks, bool hasFrom, int64_t from, bool hasTo, int64_t to,
                   std::vector<CdSegment>& segments);

}  // namespace tsumugi::platform
