// The sound tests' fakes and fixture.
#include "audio_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dispatch/interpreter.h"
#include "platform/platform.h"

namespace tsumugi::test {

namespace {

// What FakeWaveOut::Open hands out: forwards to a device the fake keeps.
class DeviceHandle : public platform::WaveOutDevice {
 public:
  // The device is borrowed: FakeWaveOut::devices owns it, so a test can still inspect it after the
  // code under test has destroyed this handle.
  explicit DeviceHandle(FakeWaveDevice* device) : mDevice(device) {}
  // Resetting first hands queued buffers back through the callback before the device counts as
  // closed. It also raises the reset count, so a test that counts resets sees one more once the
  // handle is gone.
  ~DeviceHandle() override {
    mDevice->Reset();
    mDevice->closed = true;
  }
  platform::WaveOutResult Prepare(platform::WaveBuffer& b) override { return mDevice->Prepare(b); }
  platform::WaveOutResult Unprepare(platform::WaveBuffer& b) override {
    return mDevice->Unprepare(b);
  }
  platform::WaveOutResult Write(platform::WaveBuffer& b) override { return mDevice->Write(b); }
  platform::WaveOutResult Reset() override { return mDevice->Reset(); }
  platform::WaveOutResult Pause() override { return mDevice->Pause(); }
  platform::WaveOutResult Restart() override { return mDevice->Restart(); }
  platform::WaveOutResult SetVolume(uint32_t v) override { return mDevice->SetVolume(v); }
  uint32_t Volume() const override { return mDevice->Volume(); }
  uint64_t PositionBytes() override { return mDevice->PositionBytes(); }
  platform::WaveOutResult Close() override { return mDevice->Close(); }

 private:
  FakeWaveDevice* mDevice;
};

}  // namespace

// The flags change before the callback runs, so the callback finds the buffer already finished.
// Callers must not hold mLock here: the mutex is not recursive, and a callback that writes the
// next buffer would deadlock.
void FakeWaveDevice::Done(platform::WaveBuffer* b) {
  b->flags &= ~platform::kWaveBufferQueued;
  b->flags |= platform::kWaveBufferDone;
  if (mCallback != nullptr) mCallback(platform::WaveOutMessage::kDone, b, mContext);
}

// With auto-play the buffer is recorded and reported done before Write returns, so the callback
// runs inside this call on the writer's thread. Otherwise the buffer waits in the queue until
// PlayOne or Reset takes it.
platform::WaveOutResult FakeWaveDevice::Write(platform::WaveBuffer& b) {
  ++writes;
  b.flags &= ~platform::kWaveBufferDone;
  b.flags |= platform::kWaveBufferQueued;
  if (mAutoPlay) {
    {
      std::lock_guard<std::mutex> lock(mLock);
      mOwner->played.append(reinterpret_cast<const char*>(b.data), b.length);
    }
    Done(&b);
    return platform::WaveOutResult::kOk;
  }
  std::lock_guard<std::mutex> lock(mLock);
  mQueue.push_back(&b);
  mChanged.notify_all();
  return platform::WaveOutResult::kOk;
}

// Plays the oldest queued buffer on the caller's thread, which lets a test decide when each one
// finishes. Returns false when nothing is queued.
bool FakeWaveDevice::PlayOne() {
  platform::WaveBuffer* b = nullptr;
  {
    std::lock_guard<std::mutex> lock(mLock);
    if (mQueue.empty()) return false;
    b = mQueue.front();
    mQueue.pop_front();
    mOwner->played.append(reinterpret_cast<const char*>(b->data), b->length);
  }
  Done(b);
  return true;
}

// Dropped buffers are reported done but never added to the played bytes. Swapping the queue out
// first means a buffer written by a callback during the loop lands in the new queue and is not
// dropped with the old ones.
platform::WaveOutResult FakeWaveDevice::Reset() {
  ++resets;
  std::deque<platform::WaveBuffer*> dropped;
  {
    std::lock_guard<std::mutex> lock(mLock);
    dropped.swap(mQueue);
  }
  for (platform::WaveBuffer* b : dropped) Done(b);
  return platform::WaveOutResult::kOk;
}

platform::WaveOutResult FakeWaveDevice::Close() {
  std::lock_guard<std::mutex> lock(mLock);
  // Closing is refused while buffers are queued, and the device then stays open; a Reset
  // beforehand empties the queue.
  if (!mQueue.empty()) return platform::WaveOutResult::kStillPlaying;
  closed = true;
  return platform::WaveOutResult::kOk;
}

size_t FakeWaveDevice::Queued() {
  std::lock_guard<std::mutex> lock(mLock);
  return mQueue.size();
}

// The condition is checked before waiting, so buffers queued earlier count as well. The result is
// false if fewer than n are queued when the time runs out.
bool FakeWaveDevice::WaitQueued(size_t n, int ms) {
  std::unique_lock<std::mutex> lock(mLock);
  return mChanged.wait_for(lock, std::chrono::milliseconds(ms), [&] { return mQueue.size() >= n; });
}

std::unique_ptr<platform::WaveOutDevice> FakeWaveOut::Open(const platform::WaveFormat& format,
                                                           platform::WaveOutCallback callback,
                                                           void* context,
                                                           platform::WaveOutResult* result) {
  if (refuse || deviceCount == 0) {
    if (result != nullptr) *result = platform::WaveOutResult::kNoDevice;
    return nullptr;
  }
  // Only successful opens are counted; a refused one leaves the format and the device list
  // untouched.
  ++opens;
  lastFormat = format;
  // Each device is allocated separately, so pointers held by older handles stay valid when the
  // vector grows.
  devices.push_back(std::make_unique<FakeWaveDevice>(this, callback, context, autoPlay));
  last = devices.back().get();
  if (result != nullptr) *result = platform::WaveOutResult::kOk;
  return std::make_unique<DeviceHandle>(last);
}

void AudioTest::SetUp() {
  HeadlessTest::SetUp();
  // The fakes go in after the base set-up, replacing whatever it left in these three slots.
  platform::Platform& plat = platform::Plat();
  plat.mci = &mMci;
  plat.sound = &mSound;
  plat.waveOut = &mWaveOut;
}

void AudioTest::TearDown() {
  // The player and the sink let go of the fakes before they go.
  ResetAll();
  HeadlessTest::TearDown();
}

void AudioTest::Run(const std::vector<std::string>& lines) {
  SetLines(lines);
  g.CurrentLine = 0;
  while (g.CurrentLine < static_cast<int>(lines.size()) && g.ErrorShowing == 0) {
    ExecuteLine();
    g.CurrentLine += 1;
  }
}

// Taking the list empties it, so each call returns just the commands sent since the previous one.
std::vector<std::string> AudioTest::TakeCommands() {
  std::vector<std::string> out;
  out.swap(mMci.commands);
  return out;
}

// The stream is made once with sox and lame, kept on disk for later runs and held in memory for
// later calls. If the tools fail the result is empty, and the next call tries again.
const std::string& ToneMp3(bool mono) {
  static std::string stereoBytes;
  static std::string monoBytes;
  std::string& bytes = mono ? monoBytes : stereoBytes;
  if (!bytes.empty()) return bytes;
  const std::string folder = std::string(TSUMUGI_BINARY_DIR) + "/audio_test_streams";
  std::filesystem::create_directories(folder);
  const std::string name = mono ? "tone_mono.mp3" : "tone.mp3";
  const std::string path = folder + "/" + name;
  if (!std::filesystem::exists(path)) {
    const std::string command =
        mono ? "sox -q -n -r 22050 -c 1 tone_mono.wav synth 2 sine 500 gain -6 && "
               "lame --quiet -b 32 tone_mono.wav tone_mono.mp3.part"
             : "sox -q -n -r 44100 -c 2 tone.wav synth 2 sine 440 sine 1250 gain -6 && "
               "lame --quiet -b 128 -m j tone.wav tone.mp3.part";
    // The encoder writes to a ".part" name that is renamed only after every step succeeded. An
    // interrupted run therefore leaves no half-written file that the existence check would accept
    // next time.
    const std::string full =
        "cd '" + folder + "' && " + command + " && mv " + name + ".part " + name;
    if (std::system(full.c_str()) != 0) return bytes;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return bytes;
}

}  // namespace tsumugi::test
