// Fixture of the sound tests: fakes of the MCI service (recording every command text and
// answering as told), the sound call and the wave-out devices (recording what is played), and
// MP3 files made by lame at test time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/mci.h"
#include "platform/sound_call.h"
#include "platform/wave_out.h"
#include "support/headless_test.h"

namespace tsumugi::test {

/// Records each command; answers 0 unless a code is set for the exact text; status queries
/// answer the reply set for them (a query with a non-zero code answers empty).
class FakeMci : public platform::Mci {
 public:
  uint32_t SendString(std::string_view command, std::string& reply) override {
    commands.emplace_back(command);
    reply.clear();
    const auto code = codes.find(std::string(command));
    if (code != codes.end() && code->second != 0) return code->second;
    const auto answer = replies.find(std::string(command));
    if (answer != replies.end()) reply = answer->second;
    return 0;
  }
  std::string ErrorText(uint32_t code) override { return "error " + std::to_string(code); }

  std::vector<std::string> commands;
  std::map<std::string, uint32_t> codes;
  std::map<std::string, std::string> replies;
};

/// Records each call; a call with the no-stop flag is refused while `sounding`.
class FakeSoundCall : public platform::SoundCall {
 public:
  bool PlaySound(std::string_view file, unsigned flags) override {
    calls.emplace_back(std::string(file), flags);
    if (file.empty()) {
      sounding = false;
      return true;
    }
    if ((flags & platform::kSndNoStop) && sounding) return false;
    sounding = true;
    return true;
  }
  std::vector<std::pair<std::string, unsigned>> calls;
  bool sounding = false;
};

/// A wave-out device that keeps what is written. With `autoPlay`, each write is played (its
/// bytes kept, the done notification sent) at once; otherwise buffers stay queued until
/// PlayOne or Reset.
class FakeWaveOut;
class FakeWaveDevice : public platform::WaveOutDevice {
 public:
  FakeWaveDevice(FakeWaveOut* owner, platform::WaveOutCallback callback, void* context,
                 bool autoPlay)
      : mOwner(owner), mCallback(callback), mContext(context), mAutoPlay(autoPlay) {}

  platform::WaveOutResult Prepare(platform::WaveBuffer& b) override {
    b.flags |= platform::kWaveBufferPrepared;
    return platform::WaveOutResult::kOk;
  }
  platform::WaveOutResult Unprepare(platform::WaveBuffer& b) override {
    if (b.flags & platform::kWaveBufferQueued) {
      ++stillPlayingAnswers;
      return platform::WaveOutResult::kStillPlaying;
    }
    b.flags &= ~platform::kWaveBufferPrepared;
    return platform::WaveOutResult::kOk;
  }
  platform::WaveOutResult Write(platform::WaveBuffer& b) override;
  platform::WaveOutResult Reset() override;
  platform::WaveOutResult Pause() override { return platform::WaveOutResult::kOk; }
  platform::WaveOutResult Restart() override { return platform::WaveOutResult::kOk; }
  platform::WaveOutResult SetVolume(uint32_t v) override {
    volume = v;
    return platform::WaveOutResult::kOk;
  }
  uint32_t Volume() const override { return volume; }
  uint64_t PositionBytes() override { return 0; }
  platform::WaveOutResult Close() override;

  /// Plays the oldest queued buffer; false when none is queued.
  bool PlayOne();
  /// Buffers queued now.
  size_t Queued();
  /// Waits (real time, at most ms) until n buffers are queued.
  bool WaitQueued(size_t n, int ms = 10000);

  std::atomic<int> writes{0};
  std::atomic<int> resets{0};
  std::atomic<int> stillPlayingAnswers{0};
  uint32_t volume = 0xFFFFFFFF;
  bool closed = false;

 private:
  void Done(platform::WaveBuffer* b);
  FakeWaveOut* mOwner;
  platform::WaveOutCallback mCallback;
  void* mContext;
  bool mAutoPlay;
  std::mutex mLock;
  std::condition_variable mChanged;
  std::deque<platform::WaveBuffer*> mQueue;
};

/// Opens FakeWaveDevices. They live as long as this object (the caller gets a handle that
/// resets and closes its device when it goes), so a test may keep looking at the last one.
class FakeWaveOut : public platform::WaveOut {
 public:
  int DeviceCount() override { return deviceCount; }
  std::unique_ptr<platform::WaveOutDevice> Open(const platform::WaveFormat& format,
                                                platform::WaveOutCallback callback, void* context,
                                                platform::WaveOutResult* result) override;
  int deviceCount = 2;
  bool autoPlay = true;
  bool refuse = false;
  int opens = 0;
  std::string played;  ///< every byte any device played, in order
  platform::WaveFormat lastFormat;
  FakeWaveDevice* last = nullptr;  ///< the device opened last
  std::vector<std::unique_ptr<FakeWaveDevice>> devices;
};

/// The headless fixture with the three fakes installed into Plat().
class AudioTest : public HeadlessTest {
 protected:
  AudioTest() : HeadlessTest(HeadlessPlatform::kAll) {}
  void SetUp() override;
  void TearDown() override;

  /// Runs lines from slot 0 as the frame tick does, one ExecuteLine and advance per line,
  /// until CurrentLine reaches the end of the lines or an error page or notice shows.
  void Run(const std::vector<std::string>& lines);
  /// The commands recorded since the last call, which forgets them.
  std::vector<std::string> TakeCommands();

  FakeMci mMci;
  FakeSoundCall mSound;
  FakeWaveOut mWaveOut;
};

/// The bytes of an MP3 file lame wrote from a sox tone (made once in the build folder): two
/// seconds, stereo 44.1 kHz at 128 kbit/s, or mono 22.05 kHz at 32 kbit/s.
const std::string& ToneMp3(bool mono = false);

}  // namespace tsumugi::test
