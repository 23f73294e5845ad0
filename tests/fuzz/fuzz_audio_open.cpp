// Fuzz target: arbitrary file bytes opened and played by each MCI device (wave file, MIDI
// sequencer, MPEG audio, a CD track) and by the sound call, on the null output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/mci.h"
#include "platform/sound_call.h"
#include "support/headless_audio.h"
#include "support/temp_folder.h"

namespace {

struct Harness {
  tsumugi::test::TempFolder folder{"fuzz_audio"};
  bool ready = folder.Ok() && tsumugi::platform::SetGameFolder(folder.Path());
  tsumugi::test::HeadlessAudio audio;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  if (!harness.ready) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  harness.folder.Put("f.wav", bytes);
  harness.folder.Put("cd/track01.wav", bytes);
  tsumugi::test::HeadlessAudio& audio = harness.audio;
  const char* opens[] = {
      "open f.wav type waveaudio alias wsnd",
      "open \"f.wav\" type sequencer alias MUSIC",
      "open \"f.wav\" type MPEGVideo alias MP3",
      "open cdaudio",
  };
  for (const char* open : opens) audio.Send(open);
  audio.Send("play wsnd");
  audio.Send("play MUSIC from 0");
  audio.Send("play MP3 from 0");
  audio.Send("play cdaudio from 1");
  audio.system.PlaySound("f.wav", tsumugi::platform::kSndAsync);
  audio.Advance(30);
  audio.Send("status MUSIC mode");
  audio.Send("close all");
  audio.system.PlaySound("", 0);
  return 0;
}
