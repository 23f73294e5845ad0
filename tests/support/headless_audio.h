// The sound services of a headless run, for tests: the mixer on the null output, paced by a
// virtual clock of its own, installed into Plat() as the clock, MCI, sound call and wave-out
// services, with an optional capture file. Advance moves the clock as frame ticks do.
#pragma once

#include <memory>
#include <string>

#include "platform/null/null_audio_out.h"
#include "platform/null/virtual_clock.h"
#include "platform/paced_clock.h"
#include "platform/platform.h"
#include "platform/sdl/audio_system.h"

namespace tsumugi::test {

class HeadlessAudio {
 public:
  /// capturePath: where the mix goes (empty: nowhere).
  explicit HeadlessAudio(const platform::AudioOptions& options = {},
                         const std::string& capturePath = "")
      : system(options), paced(clock, &platform::AudioSystem::AdvanceFunction, &system) {
    auto out = std::make_unique<platform::NullAudioOut>(system.Mixer(), clock.Ticks(), true);
    output = out.get();
    if (!capturePath.empty()) {
      std::string error;
      captureOk = out->Capture(capturePath, error);
    }
    system.SetOutput(std::move(out));
    mSaved = platform::Plat();
    platform::Platform& plat = platform::Plat();
    plat.clock = &paced;
    plat.mci = &system;
    plat.sound = &system;
    plat.waveOut = &system.WaveOutService();
  }
  ~HeadlessAudio() { platform::Plat() = mSaved; }
  HeadlessAudio(const HeadlessAudio&) = delete;
  HeadlessAudio& operator=(const HeadlessAudio&) = delete;

  /// Moves the clock by ms, as a sleep does (the mix is rendered up to the new time).
  void Advance(uint32_t ms) { paced.Sleep(ms); }
  /// Sends an MCI command; the reply goes to reply.
  uint32_t Send(const std::string& text) { return system.SendString(text, reply); }

  platform::VirtualClock clock{1};
  platform::AudioSystem system;
  platform::PacedClock paced;
  platform::NullAudioOut* output = nullptr;
  bool captureOk = false;
  std::string reply;

 private:
  platform::Platform mSaved;
};

}  // namespace tsumugi::test
