// CD track files and the mapping of TMSF positions onto them.
#include "platform/cd_tracks.h"

#include <dirent.h>

#include <algorithm>

#include "platform/mci.h"

namespace tsumugi::platform {

namespace {

// Finds a game's numbered track files and turns a play request into a list of frame ranges, one
// per track. FindCdTracks builds the map from number to path with the help of CdTrackNumber, and
// MapCdPlay walks that map in ascending order, so the segments come out in the order they are to
// sound. Nothing is kept between calls.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Mix frames of a TMSF position's minutes, seconds and frames (75 a second).
uint64_t OffsetFrames(uint32_t tmsf) {
  const uint64_t minutes = (tmsf >> 8) & 0xFF;
  const uint64_t seconds = (tmsf >> 16) & 0xFF;
  const uint64_t frames = (tmsf >> 24) & 0xFF;
  // 588 is 44100 / 75, the mix frames in one CD frame. The track byte plays no part: 0x00020102
  // (track 2, 1 minute, 2 seconds) gives 62 * 44100 = 2734200.
  return (minutes * 60 + seconds) * 44100 + frames * 588;
}

}  // namespace

int CdTrackNumber(std::string_view fileName) {
  if (fileName.size() < 6 || !EqualsIgnoringCase(fileName.substr(0, 5), "track")) return 0;
  size_t i = 5;
  int number = 0;
  size_t digits = 0;
  while (i < fileName.size() && fileName[i] >= '0' && fileName[i] <= '9') {
    // Once the number reaches 1000 it stops growing, so a long run of digits cannot overflow the
    // int; it is already past 99 and gives 0 below.
    if (number < 1000) number = number * 10 + (fileName[i] - '0');
    ++i;
    ++digits;
  }
  // The digits must end the name or be followed by a dot, so "track2b.wav" is no track.
  if (digits == 0 || (i < fileName.size() && fileName[i] != '.')) return 0;
  return number >= 1 && number <= 99 ? number : 0;
}

CdTrackFiles FindCdTracks(const std::string& gameFolder) {
  CdTrackFiles tracks;
  std::string cdFolder;
  if (DIR* game = opendir(gameFolder.c_str())) {
    while (dirent* entry = readdir(game)) {
      if (EqualsIgnoringCase(entry->d_name, "cd")) {
        cdFolder = gameFolder + "/" + entry->d_name;
        break;
      }
    }
    closedir(game);
  }
  if (cdFolder.empty()) return tracks;
  std::vector<std::string> names;
  if (DIR* cd = opendir(cdFolder.c_str())) {
    while (dirent* entry = readdir(cd)) names.emplace_back(entry->d_name);
    closedir(cd);
  }
  // readdir gives names in no fixed order; sorting makes the choice between duplicates repeatable.
  // "Track02.flac" beats "track2.wav", as 'T' sorts before 't'.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const int number = CdTrackNumber(name);
    if (number > 0 && !tracks.count(number)) tracks[number] = cdFolder + "/" + name;
  }
  return tracks;
}

uint32_t MapCdPlay(const CdTrackFiles& tracks, bool hasFrom, int64_t from, bool hasTo, int64_t to,
                   std::vector<CdSegment>& segments) {
  segments.clear();
  if (tracks.empty()) return kMciErrDeviceNotReady;
  if ((hasFrom && (from < 0 || from > UINT32_MAX)) || (hasTo && (to < 0 || to > UINT32_MAX))) {
    return kMciErrOutOfRange;
  }
  // A bare track number has zero in its upper three bytes, so without a from the play starts at
  // frame 0 of the lowest track.
  const uint32_t start =
      hasFrom ? static_cast<uint32_t>(from) : static_cast<uint32_t>(tracks.begin()->first);
  const int firstTrack = static_cast<int>(start & 0xFF);
  if (!tracks.count(firstTrack)) return kMciErrOutOfRange;
  const int lastTrack = tracks.rbegin()->first;
  int endTrack = lastTrack;
  uint64_t endOffset = kToTrackEnd;
  if (hasTo) {
    const uint32_t end = static_cast<uint32_t>(to);
    endTrack = static_cast<int>(end & 0xFF);
    if (!tracks.count(endTrack)) return kMciErrOutOfRange;
    endOffset = OffsetFrames(end);
  }
  const uint64_t startOffset = OffsetFrames(start);
  for (const auto& [track, path] : tracks) {
    // Numbers without a file between the two ends are passed over. With an end track below the
    // first one nothing matches, and the empty list becomes kMciErrOutOfRange.
    if (track < firstTrack || track > endTrack) continue;
    CdSegment segment{track, track == firstTrack ? startOffset : 0, kToTrackEnd};
    if (track == endTrack && hasTo) {
      // "to" is the first position not played: a track's own start ends the play before it.
      if (endOffset == 0) break;
      segment.endFrame = endOffset;
    }
    // Both ends can lie in one track: from 10 s (441000) to 5 s (220500) leaves nothing to play.
    if (segment.endFrame != kToTrackEnd && segment.endFrame <= segment.startFrame) break;
    segments.push_back(segment);
  }
  return segments.empty() ? kMciErrOutOfRange : kMciOk;
}

}  // namespace tsumugi::platform
