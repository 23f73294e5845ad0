// Which MIDI files reach FluidSynth: only those whose tracks can be walked inside their chunks.
#include "platform/fluidsynth/midi_sequencer.h"

#include <gtest/gtest.h>

#include <string>

namespace tsumugi::platform {
namespace {

std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// A format-0 file of one track holding the given events.
std::string Midi(const std::string& events) {
  return "MThd" + Be32(6) + std::string("\x00\x00\x00\x01\x01\xE0", 6) + "MTrk" +
         Be32(static_cast<uint32_t>(events.size())) + events;
}

TEST(MidiSequencer, OnlyTracksThatCanBeWalkedReachTheSynthesizer) {
  const std::string noteOnOff("\x00\x90\x3C\x40\x60\x3C\x00\x00\xFF\x2F\x00", 11);
  const struct {
    const char* what;
    std::string bytes;
    bool wellFormed;
  } cases[] = {
      {"notes with running status and the end of track", Midi(noteOnOff), true},
      {"program change and a system exclusive",
       Midi(std::string("\x00\xC0\x05\x00\xF0\x02\x7E\xF7\x00\xFF\x2F\x00", 12)), true},
      {"RMID wrapping",
       "RIFF" + std::string("\x00\x00\x00\x00", 4) + "RMIDdata" +
           std::string("\x00\x00\x00\x00", 4) + Midi(noteOnOff),
       true},
      // The fault: FluidSynth's own reader never returned from a meta event whose length's
      // bytes all carried the continuation bit.
      {"meta length that never ends",
       Midi(std::string("\x00\xFF\xFF", 3) + std::string(60, '\xFF') + std::string("\x00", 1)),
       false},
      {"meta length past the track", Midi(std::string("\x00\xFF\x01\x40\x41", 5)), false},
      {"delta time of five bytes", Midi(std::string("\x81\x81\x81\x81\x01\x90\x3C\x40", 8)), false},
      {"data byte with no status", Midi(std::string("\x00\x3C\x40", 3)), false},
      {"note cut short", Midi(std::string("\x00\x90\x3C", 3)), false},
      {"undefined status byte", Midi(std::string("\x00\xF4", 2)), false},
      {"track chunk longer than the file", Midi(noteOnOff).substr(0, 25), false},
      {"no track at all", "MThd" + Be32(6) + std::string("\x00\x00\x00\x00\x01\xE0", 6), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MidiSequencer::TracksWellFormed(c.bytes), c.wellFormed) << c.what;
  }
}

}  // namespace
}  // namespace tsumugi::platform
