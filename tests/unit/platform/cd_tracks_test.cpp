// CD track file names and the mapping of TMSF plays onto the tracks present.
#include "platform/cd_tracks.h"

#include <gtest/gtest.h>

#include "platform/mci.h"
#include "support/temp_folder.h"

namespace tsumugi::platform {
namespace {

TEST(CdTracks, TrackNumbersOfFileNames) {
  const struct {
    const char* name;
    // Zero stands for "not a track name": numbers run from 1 to 99, so track0 and track100 both
    // give 0. Leading zeros don't count against the range (track000007 is 7), and a digit run too
    // long for an int must give 0 as well, not a wrapped value.
    int number;
  } cases[] = {
      {"track2", 2},       {"track02.flac", 2},    {"Track02.cdda.wav", 2},
      {"TRACK99.ogg", 99}, {"track000007.wav", 7}, {"track0.wav", 0},
      {"track100.wav", 0}, {"track.wav", 0},       {"track2a.wav", 0},
      {"tracks2.wav", 0},  {"mytrack2.wav", 0},    {"track99999999999999999999.wav", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CdTrackNumber(c.name), c.number) << c.name;
}

TEST(CdTracks, FindsTheTracksOfTheCdFolderInAnyCase) {
  test::TempFolder game;
  game.Put("CD/Track01.wav", "x");
  game.Put("CD/track03.cdda.wav", "x");
  // A second file for track 3: the map holds one path per number, and the .cdda.wav is the one
  // expected to stay.
  game.Put("CD/track3.flac", "x");
  game.Put("CD/notes.txt", "x");
  const CdTrackFiles tracks = FindCdTracks(game.Path());
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks.begin()->first, 1);
  EXPECT_EQ(tracks.rbegin()->first, 3);
  EXPECT_EQ(tracks.at(3), game.At("CD/track03.cdda.wav"));
  // A folder that doesn't exist gives an empty map, not an error.
  EXPECT_TRUE(FindCdTracks(game.At("nowhere")).empty());
}

TEST(CdTracks, MapsPlaysOntoTheTracksPresent) {
  // Track 4 is left out on purpose: a play that runs on past track 3 continues with 5, while one
  // that starts at 4 is refused.
  const CdTrackFiles tracks = {{1, "a"}, {2, "b"}, {3, "c"}, {5, "e"}};
  const uint64_t end = kToTrackEnd;
  const struct {
    bool hasFrom;
    int64_t from;
    bool hasTo;
    // The end is exclusive: from 2 to 3 plays track 2 alone, and from 2 to 2 is out of range.
    int64_t to;
    uint32_t result;
    // Track, start and end, in sample frames at 44.1 kHz. One CD frame is 44100 / 75 = 588 of
    // them, so a start at one second is 44100 and an end at CD frame 30 is 17640.
    std::vector<CdSegment> segments;
  } cases[] = {
      {true, 2, true, 3, kMciOk, {{2, 0, end}}},
      {true, 2, false, 0, kMciOk, {{2, 0, end}, {3, 0, end}, {5, 0, end}}},
      {false, 0, false, 0, kMciOk, {{1, 0, end}, {2, 0, end}, {3, 0, end}, {5, 0, end}}},
      {true, 5, false, 0, kMciOk, {{5, 0, end}}},
      // The last track cannot play "to" the next one.
      {true, 5, true, 6, kMciErrOutOfRange, {}},
      // A track without a file, and numbers outside the disc.
      {true, 4, false, 0, kMciErrOutOfRange, {}},
      {true, 0, false, 0, kMciErrOutOfRange, {}},
      {true, 100, false, 0, kMciErrOutOfRange, {}},
      {true, -1, false, 0, kMciErrOutOfRange, {}},
      {true, 0x100000000LL, false, 0, kMciErrOutOfRange, {}},
      {true, 2, true, 2, kMciErrOutOfRange, {}},
      // TMSF: track 2 from 0:01:00 to track 3 at 0:00:30 (frames of 1/75 s).
      {true, 2 | (1 << 16), true, 3 | (30 << 24), kMciOk, {{2, 44100, end}, {3, 0, 30 * 588}}},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a refused play must leave it empty.
    std::vector<CdSegment> segments;
    EXPECT_EQ(MapCdPlay(tracks, c.hasFrom, c.from, c.hasTo, c.to, segments), c.result)
        << c.from << " " << c.to;
    // Fatal, since the loop below indexes both lists by the same count.
    ASSERT_EQ(segments.size(), c.segments.size()) << c.from << " " << c.to;
    for (size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].track, c.segments[i].track);
      EXPECT_EQ(segments[i].startFrame, c.segments[i].startFrame);
      EXPECT_EQ(segments[i].endFrame, c.segments[i].endFrame);
    }
  }
  std::vector<CdSegment> segments;
  // With no tracks at all the answer is "not ready", ahead of any range check on the numbers.
  EXPECT_EQ(MapCdPlay({}, true, 1, true, 2, segments), kMciErrDeviceNotReady);
}

}  // namespace
}  // namespace tsumugi::platform
