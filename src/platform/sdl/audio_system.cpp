// The MCI request service, the sound call and the beep on the mixer.
#include "platform/sdl/audio_system.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

#include "platform/encoding.h"
#include "platform/ffmpeg/cd_audio_player.h"
#include "platform/files.h"
#include "platform/fluidsynth/midi_sequencer.h"
#include "platform/mci_command.h"
#include "platform/mpg123/mpg123_audio_file.h"
#include "platform/sdl/wave_file_decode.h"
#include "platform/sjis_literal.h"

namespace tsumugi::platform {

namespace {

// Chooses how a device sounds: a wave is decoded whole at open and played by a BufferVoice, while
// the other three are decoded during play by a StreamVoice's producer thread.
enum class DeviceType { kWave, kSequencer, kCd, kMpeg };

// Most bytes of a MIDI or MPEG file read at open.
constexpr size_t kStreamFileLimit = size_t{256} << 20;

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  return ReadHostFileBytes(path, bytes, kStreamFileLimit);
}

// Directories and other special files fail like missing ones. out is written only on success, so a
// caller may read it only after true.
bool IsRegularFile(const std::string& path, struct stat* out = nullptr) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (out) *out = info;
  return true;
}

// Only ASCII capitals are folded, independent of the locale: "Song.MID" gives "mid". A name
// without a dot gives an empty string, which Open matches to no device.
std::string LowerExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext;
}

// The beep: a short tone of our own, 880 Hz for 0.15 s with soft edges, at a quarter of full
// scale.
std::shared_ptr<const MixBuffer> MakeBeepTone() {
  // At 44100 Hz this makes 6615 frames, with edges of 220 frames.
  constexpr int kFrames = kMixRate * 15 / 100;
  constexpr int kEdge = kMixRate / 200;
  auto tone = std::make_shared<MixBuffer>(static_cast<size_t>(kFrames) * kMixChannels);
  for (int i = 0; i < kFrames; ++i) {
    float envelope = 1.0f;
    // The ramp runs from 0 at the first frame through 0.5 at frame 110 to full level at frame 220,
    // and the end mirrors it. Without the ramps the tone would start and break off with a click.
    if (i < kEdge) envelope = static_cast<float>(i) / kEdge;
    if (kFrames - i < kEdge) envelope = static_cast<float>(kFrames - i) / kEdge;
    const float s =
        0.25f * envelope * static_cast<float>(std::sin(2.0 * M_PI * 880.0 * i / kMixRate));
    (*tone)[2 * i] = s;
    (*tone)[2 * i + 1] = s;
  }
  return tone;
}

}  // namespace

// One opened alias. At most one of the two voices is set, the one that fits type, and the mixer
// holds a second reference to it while it sounds. The decoded wave, the file bytes and the track
// list outlive the voices, so a stopped device can be played again without a new open.
struct AudioSystem::Device {
  DeviceType type = DeviceType::kWave;
  std::string timeFormat;
  // Wave: the decoded file and its voice.
  DecodedWave wave;
  std::shared_ptr<BufferVoice> bufferVoice;
  // Sequencer, MPEG: the file's bytes, replayed from them; CD: the track files.
  std::shared_ptr<const std::string> bytes;
  CdTrackFiles tracks;
  std::shared_ptr<StreamVoice> streamVoice;
};

AudioSystem::AudioSystem(const AudioOptions& options)
    : mOptions(options),
      mMixer(std::make_shared<AudioMixer>()),
      mWaveOut(mMixer, options.waveOutDevices, std::this_thread::get_id(), options.log),
      mBeepTone(MakeBeepTone()) {}

// Voices are stopped before anything is freed: StreamVoice::Stop joins its producer thread, so no
// producer is still decoding when the sequencer and the other members go. Stopping the sound
// call's voice marks it finished, which lets Collect drop it from the mix.
AudioSystem::~AudioSystem() {
  for (auto& [alias, device] : mDevices) StopDevice(*device);
  mDevices.clear();
  if (mSoundCallVoice) mSoundCallVoice->Stop();
  mMixer->Collect();
  // The output goes before the mix it pulls from.
  mOutput.reset();
}

void AudioSystem::Advance(uint32_t nowMs) {
  if (mOutput && mOutput->Lost() && mFallback) {
    std::fprintf(stderr, "tsumugi: the audio device has gone away; playing on without sound\n");
    // The replacement is built before the assignment lets go of the lost output. It may come back
    // null, hence the second test of mOutput below.
    mOutput = mFallback(*this);
  }
  if (mOutput) mOutput->Advance(nowMs);
  // Runs after the output has advanced, so voices that ended during this step are released in the
  // same call.
  mMixer->Collect();
}

// The pointer is borrowed from the map and is good only until a close erases the entry.
AudioSystem::Device* AudioSystem::Find(const std::string& alias) {
  auto it = mDevices.find(alias);
  return it == mDevices.end() ? nullptr : it->second.get();
}

// Silences the device and gives up its voice, but keeps its data and its entry in the map.
// Harmless when nothing plays. For a stream, Stop returns only after the producer thread has
// ended, and in a headless run it may first wait up to kStopSettleMs for the ring to fill. It runs
// before Remove and outside the mixer's lock, so the voice list stays free meanwhile.
void AudioSystem::StopDevice(Device& device) {
  if (device.bufferVoice) {
    device.bufferVoice->Stop();
    mMixer->Remove(device.bufferVoice.get());
    device.bufferVoice.reset();
  }
  if (device.streamVoice) {
    device.streamVoice->Stop();
    mMixer->Remove(device.streamVoice.get());
    device.streamVoice.reset();
  }
}

// Finished voices are collected first, so their places in the mix are free for a play command. A
// failed command leaves reply empty, and the log sees the same reply as the caller.
uint32_t AudioSystem::SendString(std::string_view commandSjis, std::string& reply) {
  reply.clear();
  mMixer->Collect();
  const uint32_t result = Carry(commandSjis, reply);
  if (result != kMciOk) reply.clear();
  if (mOptions.log) mOptions.log->Request(commandSjis, result, reply);
  return result;
}

// Open and "close all" are handled before the lookup because neither needs a device that is
// already open. The other verbs fail with kMciErrNotOpen when their target is unknown.
uint32_t AudioSystem::Carry(std::string_view text, std::string& reply) {
  MciCommand command;
  uint32_t error = kMciOk;
  if (!ParseMciCommand(text, command, error)) return error;
  if (command.verb == MciVerb::kOpen) return Open(command);
  // Succeeds even when no device is open.
  if (command.verb == MciVerb::kClose && command.target == "all") {
    for (auto& [alias, device] : mDevices) StopDevice(*device);
    mDevices.clear();
    return kMciOk;
  }
  Device* device = Find(command.target);
  if (!device) return kMciErrNotOpen;
  switch (command.verb) {
    case MciVerb::kSet:
      // Stored as given. For a wave device "samples" counts frames at the file's own rate, and
      // other values are treated as milliseconds.
      device->timeFormat = command.timeFormat;
      return kMciOk;
    case MciVerb::kPlay:
      return Play(*device, command);
    case MciVerb::kStatus:
      return Status(*device, command, reply);
    case MciVerb::kStop:
      StopDevice(*device);
      return kMciOk;
    case MciVerb::kPause:
    case MciVerb::kResume:
      // The voice and its ring stay in place, so resume goes on at the frame where pause held it.
      // Stop discards the voice, and the next play builds a new one.
      if (device->streamVoice) device->streamVoice->SetPaused(command.verb == MciVerb::kPause);
      return kMciOk;
    case MciVerb::kClose:
      // Erasing alone would not silence the device: the mixer has its own reference to the voice
      // and would play on.
      StopDevice(*device);
      mDevices.erase(command.target);
      return kMciOk;
    default:
      return kMciErrUnrecognizedCommand;
  }
}

// The device is built aside and enters the map only when all checks have passed, so a failed open
// leaves no half-made alias behind. A missing type is derived from the target: "Song.MID" becomes
// a sequencer and, without an alias, is registered as "song.mid".
uint32_t AudioSystem::Open(const MciCommand& command) {
  std::string type = command.type;
  std::string lowerTarget = command.target;
  for (char& c : lowerTarget) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (type.empty()) {
    if (lowerTarget == "cdaudio") {
      type = "cdaudio";
    } else {
      // An element without a type: the device of its extension.
      const std::string ext = LowerExtension(command.target);
      type = ext == "wav"                                    ? "waveaudio"
             : ext == "mid" || ext == "midi" || ext == "rmi" ? "sequencer"
             : ext == "mp3" || ext == "mp2" || ext == "mpa"  ? "mpegvideo"
                                                             : "";
    }
  }
  const std::string alias =
      !command.alias.empty() ? command.alias : (type == "cdaudio" ? "cdaudio" : lowerTarget);
  // Tested before any file is touched, so opening the same file twice without an alias is refused
  // here.
  if (Find(alias)) return kMciErrAliasInUse;
  auto device = std::make_unique<Device>();
  if (type == "cdaudio") {
    device->type = DeviceType::kCd;
    device->timeFormat = "tmsf";
    // The folder is scanned once, at open. Finding no tracks is no error here; Status then reports
    // the mode as not ready.
    device->tracks = FindCdTracks(GameFolderPath());
    mDevices[alias] = std::move(device);
    return kMciOk;
  }
  if (type != "waveaudio" && type != "sequencer" && type != "mpegvideo") return kMciErrNoDriver;
  const std::string path = ResolveGamePath(command.target);
  // Checked apart from reading and decoding, so that a missing file and an unusable one get
  // different codes.
  if (!IsRegularFile(path)) return kMciErrFileNotFound;
  if (type == "waveaudio") {
    device->type = DeviceType::kWave;
    device->timeFormat = "milliseconds";
    if (!DecodeWaveFile(path, device->wave)) return kMciErrBadFormat;
  } else {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return kMciErrBadFormat;
    if (type == "sequencer") {
      device->type = DeviceType::kSequencer;
      // Malformed MIDI data is refused now, so the error reaches the open command and not a later
      // play.
      if (!MidiSequencer::LooksLikeMidi(bytes) || !MidiSequencer::TracksWellFormed(bytes)) {
        return kMciErrBadFormat;
      }
    } else {
      device->type = DeviceType::kMpeg;
    }
    device->timeFormat = "milliseconds";
    device->bytes = std::make_shared<const std::string>(std::move(bytes));
    // The producer opened here only proves that the bytes can be decoded and is dropped at once.
    // Play opens another over the same shared bytes.
    if (device->type == DeviceType::kMpeg && !OpenMpegAudio(device->bytes)) {
      return kMciErrBadFormat;
    }
  }
  mDevices[alias] = std::move(device);
  return kMciOk;
}

// Starts the device on a new voice. A wave, MIDI or MPEG device that is still playing is left
// alone when the command has no start position; a CD play is always mapped and started anew.
uint32_t AudioSystem::Play(Device& device, const MciCommand& command) {
  if (device.type == DeviceType::kWave) {
    const size_t length = device.wave.mix->size() / kMixChannels;
    size_t start = 0;
    if (command.hasFrom) {
      // Must come before the cast, which would turn -1 into an enormous position.
      if (command.from < 0) return kMciErrOutOfRange;
      // Positions in the device's time format, turned into frames of the mix.
      const uint64_t from = static_cast<uint64_t>(command.from);
      // For a file at 22050 Hz, sample 11025 and millisecond 500 both give mix frame 22050.
      const uint64_t frame = device.timeFormat == "samples" && device.wave.sourceRate > 0
                                 ? from * kMixRate / static_cast<uint64_t>(device.wave.sourceRate)
                                 : from * kMixRate / 1000;
      // The first test refuses huge positions whose product with kMixRate could have wrapped round
      // to a small frame. A start exactly at length is accepted, and the voice then finishes in
      // its first mix.
      if (from > device.wave.sourceFrames * 1000 || frame > length) return kMciErrOutOfRange;
      start = static_cast<size_t>(frame);
    } else if (device.bufferVoice && device.bufferVoice->Playing()) {
      return kMciOk;  // already playing: it goes on
    }
    StopDevice(device);
    // A new voice for each play, because BufferVoice::Start does not clear mFinished and an ended
    // voice would stay silent. The samples are shared, not copied.
    device.bufferVoice = std::make_shared<BufferVoice>(device.wave.mix);
    device.bufferVoice->Start(start, false);
    if (!mMixer->Add(device.bufferVoice)) return kMciErrDeviceNotReady;
    return kMciOk;
  }

  std::unique_ptr<PcmProducer> producer;
  std::string name;
  if (device.type == DeviceType::kCd) {
    std::vector<CdSegment> segments;
    // Mapped before StopDevice, so a refused range leaves the current play sounding.
    const uint32_t mapped = MapCdPlay(device.tracks, command.hasFrom, command.from, command.hasTo,
                                      command.to, segments);
    if (mapped != kMciOk) return mapped;
    StopDevice(device);
    producer = OpenCdPlay(device.tracks, segments);
    if (!producer) return kMciErrBadFormat;
    name = "CD";
  } else {
    if (!command.hasFrom && device.streamVoice && device.streamVoice->Playing()) return kMciOk;
    StopDevice(device);
    if (device.type == DeviceType::kSequencer) {
      // Made on the first MIDI play and kept for the later ones, whichever device asks.
      if (!mSequencer) mSequencer = std::make_unique<MidiSequencer>(mOptions.soundFont);
      producer = mSequencer->Play(device.bytes);
      if (!producer) return kMciErrNoDriver;
      name = "MIDI";
    } else {
      producer = OpenMpegAudio(device.bytes);
      if (!producer) return kMciErrBadFormat;
      name = "MPEG";
    }
  }
  device.streamVoice = std::make_shared<StreamVoice>(std::move(producer), name);
  // Decoding ahead began in the constructor. Started before it joins the mix, the voice can sound
  // from the first period that includes it.
  device.streamVoice->Start();
  if (!mMixer->Add(device.streamVoice)) {
    // Ends the producer thread and drops the voice, so Status does not report a stream as playing
    // that never entered the mix.
    StopDevice(device);
    return kMciErrDeviceNotReady;
  }
  return kMciOk;
}

uint32_t AudioSystem::Status(Device& device, const MciCommand& command, std::string& reply) {
  const bool playing = (device.bufferVoice && device.bufferVoice->Playing()) ||
                       (device.streamVoice && device.streamVoice->Playing());
  if (command.item == "mode") {
    if (device.type == DeviceType::kCd && device.tracks.empty()) {
      reply = std::string(kMciModeNotReady);
    } else {
      reply = std::string(playing ? kMciModePlaying : kMciModeStopped);
    }
    return kMciOk;
  }
  if (command.item == "number of tracks" && device.type == DeviceType::kCd) {
    // The highest track number, not a count of files: tracks 2, 3 and 5 give 5.
    reply = std::to_string(device.tracks.empty() ? 0 : device.tracks.rbegin()->first);
    return kMciOk;
  }
  if (device.type == DeviceType::kWave &&
      (command.item == "length" || command.item == "position")) {
    const bool samples = device.timeFormat == "samples";
    uint64_t frames = 0;
    if (command.item == "length") {
      // Taken from the source's own frame count, so resampling does not touch it: 44100 frames at
      // 22050 Hz are 2000 ms. The max keeps a rate of zero from dividing.
      frames = device.wave.sourceFrames;
      reply = std::to_string(
          samples ? frames
                  : frames * 1000 / static_cast<uint64_t>(std::max(1, device.wave.sourceRate)));
    } else {
      // The voice counts mix frames, converted back here: 22050 of them are 500 ms, or 11025
      // samples of a 22050 Hz file. After a sound has run out its voice remains and answers the
      // full length; after a stop there is no voice and the position is 0.
      const uint64_t mixFrames = device.bufferVoice ? device.bufferVoice->PositionFrames() : 0;
      reply = std::to_string(samples ? mixFrames * static_cast<uint64_t>(device.wave.sourceRate) /
                                           kMixRate
                                     : mixFrames * 1000 / kMixRate);
    }
    return kMciOk;
  }
  return kMciErrUnrecognizedCommand;
}

// A code without a case of its own gets the general sentence of the default, so the text is never
// empty.
std::string AudioSystem::ErrorText(uint32_t code) {
  switch (code) {
    case kMciOk:
      return u8"エラーはありません。"_sj;
    case kMciErrUnrecognizedCommand:
      return u8"このコマンドは使えません。"_sj;
    case kMciErrDeviceNotReady:
      return u8"デバイスの準備ができていません（ＣＤのトラックファイルがありません）。"_sj;
    case kMciErrNotOpen:
      return u8"その名前で開かれているデバイスはありません。"_sj;
    case kMciErrNoDriver:
      return u8"このデバイスはここでは鳴らせません。"_sj;
    case kMciErrMissingParameter:
      return u8"コマンドに必要な値がありません。"_sj;
    case kMciErrFileNotFound:
      return u8"ファイルが見つかりません。"_sj;
    case kMciErrOutOfRange:
      return u8"指定された位置またはトラックは範囲外です。"_sj;
    case kMciErrAliasInUse:
      return u8"その名前のデバイスはもう開かれています。"_sj;
    case kMciErrBadFormat:
      return u8"このファイルは再生できない形式です。"_sj;
    default:
      return u8"マルチメディアの処理で不明なエラーが起きました。"_sj;
  }
}

// The sound call owns a single voice, so a new sound replaces the old one. An empty name only
// stops it and succeeds. False means that kSndNoStop found a sound playing, the file is missing or
// cannot be decoded, or the mix is full.
bool AudioSystem::PlaySound(std::string_view fileSjis, unsigned flags) {
  mMixer->Collect();
  bool result = true;
  if (fileSjis.empty()) {
    if (mSoundCallVoice) {
      mSoundCallVoice->Stop();
      mMixer->Remove(mSoundCallVoice.get());
      mSoundCallVoice.reset();
    }
  } else if ((flags & kSndNoStop) && mSoundCallVoice && mSoundCallVoice->Playing()) {
    result = false;
  } else {
    // The old sound ends before the new file is looked up, so a name that is not found still
    // silences it.
    if (mSoundCallVoice) {
      mSoundCallVoice->Stop();
      mMixer->Remove(mSoundCallVoice.get());
      mSoundCallVoice.reset();
    }
    const std::string path = ResolveGamePath(fileSjis);
    struct stat info {};
    if (!IsRegularFile(path, &info)) {
      result = false;
    } else {
      // The loop replays its file every time something stopped it: one decode serves them all
      // while the file stays as it was.
      const std::string key = path + '\n' + std::to_string(info.st_size) + '\n' +
                              std::to_string(info.st_mtim.tv_sec) + '.' +
                              std::to_string(info.st_mtim.tv_nsec);
      // The key joins path, size and modification time, so a file changed in place is decoded
      // again.
      if (key != mSoundCallPath || !mSoundCallBuffer) {
        DecodedWave wave;
        // Both are cleared first: after a failed decode no earlier sound can be played in its
        // place, and the next call tries the file again.
        mSoundCallBuffer.reset();
        mSoundCallPath.clear();
        if (DecodeWaveFile(path, wave)) {
          mSoundCallBuffer = wave.mix;
          mSoundCallPath = key;
        }
      }
      if (!mSoundCallBuffer) {
        result = false;
      } else {
        mSoundCallVoice = std::make_shared<BufferVoice>(mSoundCallBuffer);
        // Position and loop flag are set before Add, since the output may mix the voice as soon as
        // it is in the list.
        mSoundCallVoice->Start(0, (flags & kSndLoop) != 0);
        result = mMixer->Add(mSoundCallVoice);
      }
    }
  }
  // The loop's every-tick retries that find it sounding change nothing and are not logged.
  const bool refused = !result && (flags & kSndNoStop) && mSoundCallVoice;
  if (mOptions.log && !refused) {
    char text[64];
    std::snprintf(text, sizeof text, "sndPlaySound 0x%04X ", flags);
    // The name is joined as a string and not printed into text, so its length does not matter to
    // the fixed buffer.
    mOptions.log->Request(std::string(text) + std::string(fileSjis), result ? 1 : 0, "");
  }
  return result;
}

// Each beep is its own voice over the one shared tone, so beeps may overlap each other and the
// sound call. Only the mixer holds the voice, and a later Collect frees it. When the mix is full
// the beep is skipped.
void AudioSystem::Beep() {
  mMixer->Collect();
  auto voice = std::make_shared<BufferVoice>(mBeepTone);
  voice->Start(0, false);
  mMixer->Add(std::move(voice));
}

}  // namespace tsumugi::platform
