// The key sounds of the typing game. Each sound is its wave file held whole in memory; a sound
// plays as one buffer on the shared key-sound device. The device's callback only posts the
// finished buffer to the window (0x800A) and notes the close; opening, resetting, freeing and
// closing happen on the main thread under the player's lock.
#include "typing/key_sounds.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sound_call.h"
#include "platform/wave_out.h"
#include "platform/window.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

using platform::WaveBuffer;
using platform::WaveOutResult;

// The device record: the wave-out handle and its lock, with the buffers written to it.
struct KeySoundDevice {
  std::mutex lock;
  std::unique_ptr<platform::WaveOutDevice> device;
  platform::WaveFormat format;
  std::atomic<bool> closed{false};
  std::vector<std::unique_ptr<WaveBuffer>> buffers;
};

KeySoundDevice sKeySoundDevice;
// The two sounds' files, in KeySound order.
std::string sSounds[2];
int sKeySoundFromFile = 0;

int Index(KeySound sound) { return sound == KeySound::kHit ? 0 : 1; }

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int Le16(const uint8_t* p) { return p[0] | p[1] << 8; }

// Runs on a thread of the device for kDone: it may only post. kClose comes during Close, on
// the main thread that holds the lock.
void DeviceCallback(platform::WaveOutMessage message, WaveBuffer* buffer, void* context) {
  auto* player = static_cast<KeySoundDevice*>(context);
  if (message == platform::WaveOutMessage::kDone && buffer != nullptr) {
    platform::WindowMessage msg;
    msg.type = platform::MessageType::kPrivate800A;
    msg.param = buffer;
    platform::Plat().window->PostMessage(msg);
  } else if (message == platform::WaveOutMessage::kClose) {
    player->closed = true;
  }
}

// With the lock held: a device whose close has been reported goes, and with it the buffers it
// no longer plays.
void DropClosedDevice() {
  if (!sKeySoundDevice.closed) return;
  sKeySoundDevice.device.reset();
  sKeySoundDevice.buffers.clear();
  sKeySoundDevice.closed = false;
}

bool SameFormat(const platform::WaveFormat& a, const platform::WaveFormat& b) {
  return a.channels == b.channels && a.bitsPerSample == b.bitsPerSample &&
         a.samplesPerSecond == b.samplesPerSecond;
}

// With the lock held: closes the device now, its buffers returned by the reset.
void CloseNow() {
  if (!sKeySoundDevice.device) return;
  sKeySoundDevice.device->Reset();
  for (auto& buffer : sKeySoundDevice.buffers) sKeySoundDevice.device->Unprepare(*buffer);
  sKeySoundDevice.device->Close();
  sKeySoundDevice.closed = true;
  DropClosedDevice();
}

bool OpenDevice(const platform::WaveFormat& format) {
  platform::WaveOut* waveOut = platform::Plat().waveOut;
  sKeySoundDevice.closed = false;
  sKeySoundDevice.device = waveOut->Open(format, DeviceCallback, &sKeySoundDevice);
  if (!sKeySoundDevice.device) {
    // The device may be held by the sound call's sound: stop it and try once more.
    platform::Plat().sound->PlaySound("", 0);
    sKeySoundDevice.device = waveOut->Open(format, DeviceCallback, &sKeySoundDevice);
  }
  if (!sKeySoundDevice.device) return false;
  sKeySoundDevice.format = format;
  return true;
}

}  // namespace

bool FindWaveChunks(const uint8_t* bytes, size_t size, WaveChunks& chunks) {
  if (bytes == nullptr) return false;
  size_t riff = 0;
  while (riff + 12 <= size && std::memcmp(bytes + riff, "RIFF", 4) != 0) ++riff;
  if (riff + 12 > size) return false;
  bool haveFormat = false;
  bool haveData = false;
  uint64_t at = riff + 12;
  while (at + 8 <= size && !(haveFormat && haveData)) {
    const uint8_t* header = bytes + at;
    const uint64_t length = Le32(header + 4);
    const uint64_t body = at + 8;
    const uint64_t present = size - body;
    if (!haveFormat && std::memcmp(header, "fmt ", 4) == 0) {
      // The format must be whole: a cut one says nothing about the sound.
      if (length < 16 || length > present) return false;
      chunks.formatAt = static_cast<size_t>(body);
      chunks.formatSize = static_cast<size_t>(length);
      haveFormat = true;
    } else if (!haveData && std::memcmp(header, "data", 4) == 0) {
      chunks.dataAt = static_cast<size_t>(body);
      chunks.dataSize = static_cast<size_t>(std::min(length, present));
      haveData = true;
    }
    // Chunks are padded to an even length.
    at = body + length + (length & 1);
  }
  return haveFormat && haveData;
}

int LoadKeySound(KeySound sound, const char* fileName) {
  {
    // A sound still playing reads the memory about to be replaced: it stops first.
    std::lock_guard<std::mutex> guard(sKeySoundDevice.lock);
    CloseNow();
  }
  std::string& memory = sSounds[Index(sound)];
  std::string bytes;
  if (!platform::ReadGameFileBytes(fileName, bytes)) {
    std::FILE* file = platform::OpenRegularFile(platform::ResolveGamePath(fileName));
    if (file == nullptr) return 0;
    // It opens but does not fit the memory a sound may take.
    std::fclose(file);
    memory.clear();
    sKeySoundFromFile = 1;
    return -1;
  }
  memory = std::move(bytes);
  sKeySoundFromFile = 0;
  return 1;
}

int KeySoundFromFile() { return sKeySoundFromFile; }

void PlayTypingSound(KeySound sound) {
  const bool hit = sound == KeySound::kHit;
  if ((hit ? g.tiye_oto_OK : g.tiye_oto_NO) != 1) return;
  if (sKeySoundFromFile == 1) {
    const char* name = hit ? g.tiye_oto_OK_f_name : g.tiye_oto_NO_f_name;
    const size_t limit = hit ? sizeof g.tiye_oto_OK_f_name : sizeof g.tiye_oto_NO_f_name;
    platform::Plat().sound->PlaySound(std::string(name, strnlen(name, limit)), platform::kSndAsync);
    return;
  }
  const std::string& memory = sSounds[Index(sound)];
  PlayKeySound(reinterpret_cast<const uint8_t*>(memory.data()), memory.size());
}

void PlayKeySound(const uint8_t* bytes, size_t size) {
  WaveChunks chunks;
  if (!FindWaveChunks(bytes, size, chunks)) return;
  const uint8_t* format = bytes + chunks.formatAt;
  // Only integer PCM plays on a wave-out device.
  if (Le16(format) != 1) return;
  platform::WaveFormat wave;
  wave.channels = Le16(format + 2);
  wave.samplesPerSecond = static_cast<int>(std::min<uint32_t>(Le32(format + 4), 1u << 30));
  wave.bitsPerSample = Le16(format + 14);

  std::lock_guard<std::mutex> guard(sKeySoundDevice.lock);
  DropClosedDevice();
  // The two sounds may differ in format: the open device plays only its own.
  if (sKeySoundDevice.device && !SameFormat(sKeySoundDevice.format, wave)) CloseNow();
  if (sKeySoundDevice.device) {
    sKeySoundDevice.device->Reset();
  } else if (!OpenDevice(wave)) {
    return;
  }
  auto buffer = std::make_unique<WaveBuffer>();
  buffer->data = bytes + chunks.dataAt;
  buffer->length = static_cast<uint32_t>(chunks.dataSize);
  buffer->user = &sKeySoundDevice;
  if (sKeySoundDevice.device->Prepare(*buffer) != WaveOutResult::kOk) return;
  if (sKeySoundDevice.device->Write(*buffer) != WaveOutResult::kOk) {
    sKeySoundDevice.device->Unprepare(*buffer);
    return;
  }
  sKeySoundDevice.buffers.push_back(std::move(buffer));
}

void FinishKeySound(void* param) {
  std::lock_guard<std::mutex> guard(sKeySoundDevice.lock);
  DropClosedDevice();
  // A message may outlive its buffer (the device was closed for a sound of another format,
  // or released): only buffers still held are touched.
  auto held = std::find_if(sKeySoundDevice.buffers.begin(), sKeySoundDevice.buffers.end(),
                           [param](const auto& buffer) { return buffer.get() == param; });
  if (held == sKeySoundDevice.buffers.end() || !sKeySoundDevice.device) return;
  if (sKeySoundDevice.device->Unprepare(**held) != WaveOutResult::kStillPlaying) {
    sKeySoundDevice.buffers.erase(held);
  }
  // Refused while another key's sound is queued: that sound's message closes it later.
  sKeySoundDevice.device->Close();
  DropClosedDevice();
}

int KeySoundDeviceOpen() {
  std::lock_guard<std::mutex> guard(sKeySoundDevice.lock);
  DropClosedDevice();
  return sKeySoundDevice.device ? 1 : 0;
}

bool ReloadKeySound(KeySound sound, const char* fileName) {
  const std::string name(fileName, strnlen(fileName, sizeof g.tiye_oto_OK_f_name));
  // A sound that loads keeps the other's switch to the files: the restore loads both.
  const int fromFile = sKeySoundFromFile;
  if (LoadKeySound(sound, name.c_str()) == 1 && !sSounds[Index(sound)].empty()) {
    sKeySoundFromFile = fromFile;
    return true;
  }
  sKeySoundFromFile = 1;
  return false;
}

void ReleaseKeySounds() {
  {
    std::lock_guard<std::mutex> guard(sKeySoundDevice.lock);
    CloseNow();
    sKeySoundDevice.buffers.clear();
  }
  for (std::string& memory : sSounds) std::string().swap(memory);
  sKeySoundFromFile = 0;
}

}  // namespace tsumugi
