// The sound of a run: the mixer with its output, and on it the MCI request service (wave file,
// MIDI sequencer, CD audio, MPEG audio), the sound call, the wave-out devices and the beep.
// The output is the SDL audio device or the null output; a device that cannot be opened or
// goes away is replaced by the null output on the real clock, with one line on stderr.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio_log.h"
#include "platform/audio_out.h"
#include "platform/cd_tracks.h"
#include "platform/mci.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/sdl_wave_out.h"
#include "platform/sound_call.h"
#include "platform/wave_out.h"

namespace tsumugi::platform {

class MidiSequencer;

/// How a run sounds.
struct AudioOptions {
  int waveOutDevices = 2;   ///< --wave-out-devices
  std::string soundFont;    ///< --soundfont (empty: the default General MIDI font)
  AudioLog* log = nullptr;  ///< --audio-log, or nullptr
};

/// The services. Made, used and destroyed on the main thread (the wave-out devices it hands
/// out may be used by one other thread each).
class AudioSystem : public Mci, public SoundCall, public Beeper {
 public:
  explicit AudioSystem(const AudioOptions& options);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The mix, for the output to pull.
  AudioMixer& Mixer() { return *mMixer; }
  /// The output the mix goes to (owned from here on). Until one is set, nothing pulls the mix.
  void SetOutput(std::unique_ptr<AudioOutput> output) { mOutput = std::move(output); }
  /// What replaces a lost device: made on demand (the null output on the real clock).
  using OutputFactory = std::unique_ptr<AudioOutput> (*)(AudioSystem& system);
  void SetFallbackOutput(OutputFactory factory) { mFallback = factory; }
  /// The clock has moved (main thread): the output renders up to nowMs; a lost device is
  /// replaced.
  void Advance(uint32_t nowMs);
  /// PacedClock's function.
  static void AdvanceFunction(uint32_t nowMs, void* context) {
    static_cast<AudioSystem*>(context)->Advance(nowMs);
  }

  /// The wave-out service of the mix.
  WaveOut& WaveOutService() { return mWaveOut; }

  // Mci
  uint32_t SendString(std::string_view commandSjis, std::string& reply) override;
  std::string ErrorText(uint32_t code) override;
  // SoundCall
  bool PlaySound(std::string_view fileSjis, unsigned flags) override;
  // Beeper
  void Beep() override;

 private:
  struct Device;
  uint32_t Carry(std::string_view text, std::string& reply);
  uint32_t Open(const struct MciCommand& command);
  uint32_t Play(Device& device, const struct MciCommand& command);
  uint32_t Status(Device& device, const struct MciCommand& command, std::string& reply);
  void StopDevice(Device& device);
  Device* Find(const std::string& alias);

  AudioOptions mOptions;
  // Shared with the wave-out devices, which may outlive the system (a player object that is
  // destroyed at exit).
  std::shared_ptr<AudioMixer> mMixer;
  MixerWaveOut mWaveOut;
  std::unique_ptr<AudioOutput> mOutput;
  OutputFactory mFallback = nullptr;
  std::map<std::string, std::unique_ptr<Device>> mDevices;
  std::unique_ptr<MidiSequencer> mSequencer;
  std::shared_ptr<BufferVoice> mSoundCallVoice;
  std::string mSoundCallPath;  // the decoded file kept for the loop's replays
  std::shared_ptr<const MixBuffer> mSoundCallBuffer;
  std::shared_ptr<const MixBuffer> mBeepTone;
};

}  // namespace tsumugi::platform
