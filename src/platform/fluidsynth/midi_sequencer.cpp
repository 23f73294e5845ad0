// The MIDI synthesizer and its players.
#include "platform/fluidsynth/midi_sequencer.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/sync.h"

namespace tsumugi::platform {

namespace {

// FluidSynth renders in blocks of this many frames; the end of a file is checked at each, as
// its own file renderer does, so a play lasts as long as there.
constexpr size_t kBlockFrames = 64;

bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

struct MidiSequencer::State {
  std::string soundFont;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  bool loadStarted = false;
  Event loaded;  // set when the load has ended, with or without a font
  std::thread loader;
};

namespace {

class MidiPlay : public PcmProducer {
 public:
  MidiPlay(MidiSequencer::State& state, std::shared_ptr<const std::string> bytes)
      : mState(state), mBytes(std::move(bytes)) {}
  ~MidiPlay() override {
    if (mPlayer) {
      fluid_player_stop(mPlayer);
      delete_fluid_player(mPlayer);
    }
    // Notes still sounding and the reverb's tail belong to this play only.
    if (mState.synth) fluid_synth_system_reset(mState.synth);
  }

  PcmShape Shape() const override { return {kMixChannels, kMixRate}; }

  size_t Produce(float* out, size_t frames) override {
    if (!mPlayer) {
      // The producer, not the main thread, waits for the sound font (the load holds the
      // synthesizer), and the player starts on the first rendered sample.
      mState.loaded.Wait();
      mPlayer = new_fluid_player(mState.synth);
      if (!mPlayer || fluid_player_add_mem(mPlayer, mBytes->data(), mBytes->size()) != FLUID_OK ||
          fluid_player_play(mPlayer) != FLUID_OK) {
        return 0;
      }
    }
    size_t done = 0;
    while (done + kBlockFrames <= frames) {
      if (fluid_player_get_status(mPlayer) != FLUID_PLAYER_PLAYING) break;
      float* block = out + done * kMixChannels;
      if (fluid_synth_write_float(mState.synth, static_cast<int>(kBlockFrames), block, 0, 2, block,
                                  1, 2) != FLUID_OK) {
        break;
      }
      done += kBlockFrames;
    }
    return done;
  }

 private:
  MidiSequencer::State& mState;
  std::shared_ptr<const std::string> mBytes;
  fluid_player_t* mPlayer = nullptr;
};

}  // namespace

MidiSequencer::MidiSequencer(std::string soundFont) : mState(std::make_unique<State>()) {
  mState->soundFont = soundFont.empty() ? kDefaultSoundFont : std::move(soundFont);
}

MidiSequencer::~MidiSequencer() {
  if (mState->loader.joinable()) mState->loader.join();
  if (mState->synth) delete_fluid_synth(mState->synth);
  if (mState->settings) delete_fluid_settings(mState->settings);
}

namespace {

uint32_t BigEndian32(std::string_view b, size_t at) {
  return (uint32_t{static_cast<uint8_t>(b[at])} << 24) |
         (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) |
         uint32_t{static_cast<uint8_t>(b[at + 3])};
}

// A variable-length number of at most four bytes that ends before end.
bool ReadNumber(std::string_view b, size_t& at, size_t end, uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (at >= end) return false;
    const uint8_t c = static_cast<uint8_t>(b[at++]);
    value = (value << 7) | (c & 0x7Fu);
    if ((c & 0x80u) == 0) return true;
  }
  return false;
}

bool TrackWellFormed(std::string_view b, size_t at, size_t end) {
  uint8_t status = 0;  // the running status; meta events and system exclusive cancel it
  while (at < end) {
    uint32_t delta = 0;
    if (!ReadNumber(b, at, end, delta) || at >= end) return false;
    uint8_t c = static_cast<uint8_t>(b[at]);
    if (c >= 0x80) {
      status = c;
      ++at;
    } else if (status == 0) {
      return false;
    }
    uint32_t length = 0;
    if (status == 0xFF) {
      if (at >= end) return false;
      ++at;  // the meta event's type
      if (!ReadNumber(b, at, end, length) || length > end - at) return false;
      at += length;
      status = 0;
    } else if (status == 0xF0 || status == 0xF7) {
      if (!ReadNumber(b, at, end, length) || length > end - at) return false;
      at += length;
      status = 0;
    } else if (status >= 0xF0) {
      return false;
    } else {
      const size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (data > end - at) return false;
      at += data;
    }
  }
  return true;
}

}  // namespace

bool MidiSequencer::TracksWellFormed(std::string_view bytes) {
  size_t start = 0;
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF") {
    // RMID: the standard MIDI file is the "data" chunk; look for its header near the start.
    const size_t header = bytes.find("MThd");
    if (header == std::string_view::npos || header > 64) return false;
    start = header;
  }
  if (bytes.size() < start + 14 || bytes.substr(start, 4) != "MThd") return false;
  const uint32_t headerLength = BigEndian32(bytes, start + 4);
  if (headerLength < 6 || headerLength > bytes.size() - start - 8) return false;
  size_t at = start + 8 + headerLength;
  int tracks = 0;
  while (at + 8 <= bytes.size()) {
    const uint32_t length = BigEndian32(bytes, at + 4);
    if (length > bytes.size() - at - 8) return false;
    if (bytes.substr(at, 4) == "MTrk") {
      if (!TrackWellFormed(bytes, at + 8, at + 8 + length)) return false;
      ++tracks;
    }
    at += 8 + size_t{length};
  }
  return tracks > 0;
}

bool MidiSequencer::LooksLikeMidi(std::string_view bytes) {
  if (bytes.size() >= 14 && bytes.substr(0, 4) == "MThd") return true;
  return bytes.size() >= 20 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "RMID";
}

std::unique_ptr<PcmProducer> MidiSequencer::Play(std::shared_ptr<const std::string> bytes) {
  State& s = *mState;
  if (!s.synth) {
    // FluidSynth's messages are not the player's: the one line about a missing font is ours.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
    s.settings = new_fluid_settings();
    if (!s.settings) return nullptr;
    fluid_settings_setnum(s.settings, "synth.sample-rate", kMixRate);
    fluid_settings_setstr(s.settings, "player.timing-source", "sample");
    fluid_settings_setint(s.settings, "synth.lock-memory", 0);
    s.synth = new_fluid_synth(s.settings);
    if (!s.synth) return nullptr;
  }
  if (!s.loadStarted) {
    s.loadStarted = true;
    State* state = &s;
    s.loader = std::thread([state] {
      if (!IsFile(state->soundFont) ||
          fluid_synth_sfload(state->synth, state->soundFont.c_str(), 1) == FLUID_FAILED) {
        std::fprintf(stderr,
                     "tsumugi: no General MIDI sound font could be loaded from %s; MIDI music "
                     "is silent (name one with --soundfont FILE)\n",
                     state->soundFont.c_str());
      }
      state->loaded.Set();
    });
  }
  return std::make_unique<MidiPlay>(s, std::move(bytes));
}

}  // namespace tsumugi::platform
