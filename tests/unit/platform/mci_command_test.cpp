// The MCI command parser: the texts the engine sends, and broken ones.
#include "platform/mci_command.h"

#include <gtest/gtest.h>

#include "platform/mci.h"

namespace tsumugi::platform {
namespace {

// A text with the fields expected from it. Positions use -1 for "not given" because 0 is a real
// position, as in "play MUSIC from 0".
struct ParseCase {
  const char* text;
  MciVerb verb;
  const char* target;
  const char* type;
  const char* alias;
  int64_t from;  // -1: none
  int64_t to;    // -1: none
};

// The expected values also fix the letter case: types and aliases come out in lower case, and so
// does a device named in a later command (MUSIC gives music), so the two can be matched. A quoted
// file name after open keeps its case, since it may name a file on disk.
TEST(MciCommand, ParsesTheEngineTexts) {
  const ParseCase cases[] = {
      {"open se\\bang.wav type waveaudio alias wsnd", MciVerb::kOpen, "se\\bang.wav", "waveaudio",
       "wsnd", -1, -1},
      // An unquoted name runs up to " type ", blanks and all.
      {"open se\\big bang 2.wav type waveaudio alias wsnd", MciVerb::kOpen, "se\\big bang 2.wav",
       "waveaudio", "wsnd", -1, -1},
      {"open \"/g/MID_CPY\" type sequencer alias MUSIC", MciVerb::kOpen, "/g/MID_CPY", "sequencer",
       "music", -1, -1},
      {"open \"/g dir\\MID_CPY\" type sequencer alias MUSIC", MciVerb::kOpen, "/g dir\\MID_CPY",
       "sequencer", "music", -1, -1},
      {"open \"MP3_DECO\" type MPEGVideo alias MP3", MciVerb::kOpen, "MP3_DECO", "mpegvideo", "mp3",
       -1, -1},
      {"open cdaudio", MciVerb::kOpen, "cdaudio", "", "", -1, -1},
      {"set wsnd time format samples", MciVerb::kSet, "wsnd", "", "", -1, -1},
      {"play wsnd", MciVerb::kPlay, "wsnd", "", "", -1, -1},
      {"play MUSIC from 0", MciVerb::kPlay, "music", "", "", 0, -1},
      {"play cdaudio from 3 to 4", MciVerb::kPlay, "cdaudio", "", "", 3, 4},
      {"play cdaudio from 3 ", MciVerb::kPlay, "cdaudio", "", "", 3, -1},
      {"PLAY CDAUDIO FROM 7", MciVerb::kPlay, "cdaudio", "", "", 7, -1},
      {"status MP3 mode", MciVerb::kStatus, "mp3", "", "", -1, -1},
      {"stop cdaudio", MciVerb::kStop, "cdaudio", "", "", -1, -1},
      {"close wsnd", MciVerb::kClose, "wsnd", "", "", -1, -1},
  };
  for (const ParseCase& c : cases) {
    MciCommand command;
    // Starts at a value other than success, so the check for kMciOk shows that the parser writes
    // the code itself.
    uint32_t error = 99;
    ASSERT_TRUE(ParseMciCommand(c.text, command, error)) << c.text << " error " << error;
    EXPECT_EQ(error, kMciOk) << c.text;
    EXPECT_EQ(command.verb, c.verb) << c.text;
    EXPECT_EQ(command.target, c.target) << c.text;
    EXPECT_EQ(command.type, c.type) << c.text;
    EXPECT_EQ(command.alias, c.alias) << c.text;
    // The flags tell an absent position from a zero one. The numbers are compared below only where
    // the text gave them.
    EXPECT_EQ(command.hasFrom, c.from >= 0) << c.text;
    EXPECT_EQ(command.hasTo, c.to >= 0) << c.text;
    if (c.from >= 0) {
      EXPECT_EQ(command.from, c.from) << c.text;
    }
    if (c.to >= 0) {
      EXPECT_EQ(command.to, c.to) << c.text;
    }
  }
  MciCommand command;
  uint32_t error = 0;
  // timeFormat and item are not part of ParseCase, so they are checked here on their own.
  ASSERT_TRUE(ParseMciCommand("set cdaudio time format tmsf", command, error));
  EXPECT_EQ(command.timeFormat, "tmsf");
  ASSERT_TRUE(ParseMciCommand("status wsnd mode", command, error));
  EXPECT_EQ(command.item, "mode");
}

// The code depends on how the text fails. An unknown verb, option or time format is an
// unrecognized command; a text that ends too early, an unclosed quote or a position that is not a
// number is a missing parameter. A position of 23 nines is a number but fits no 64-bit integer, so
// it is out of range.
TEST(MciCommand, RefusesBrokenTexts) {
  const struct {
    const char* text;
    uint32_t error;
  } cases[] = {
      {"", kMciErrUnrecognizedCommand},
      {"jump wsnd", kMciErrUnrecognizedCommand},
      {"play", kMciErrMissingParameter},
      {"play cdaudio from", kMciErrMissingParameter},
      {"play cdaudio from x", kMciErrMissingParameter},
      {"play cdaudio from 99999999999999999999999", kMciErrOutOfRange},
      {"play cdaudio sideways", kMciErrUnrecognizedCommand},
      {"open \"unterminated type waveaudio", kMciErrMissingParameter},
      {"open x.wav type", kMciErrMissingParameter},
      {"set wsnd time format furlongs", kMciErrUnrecognizedCommand},
      {"set wsnd door open", kMciErrUnrecognizedCommand},
      {"status wsnd", kMciErrMissingParameter},
  };
  for (const auto& c : cases) {
    MciCommand command;
    // A fresh command and code for each text, so nothing carries over from the case before.
    uint32_t error = 0;
    EXPECT_FALSE(ParseMciCommand(c.text, command, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace tsumugi::platform
