// Fixture of the typing-game tests: the headless services with a wave-out service that keeps
// its buffers queued until told to play them, a recording sound call, the back buffer and the
// layer surfaces, and helpers that build wave files and run the posted 0x800A messages.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/sound_call.h"
#include "platform/wave_out.h"
#include "support/headless_test.h"

namespace tsumugi::test {

class QueuedWaveOut;

/// A device whose buffers stay queued until PlayAll; Reset and PlayAll report them done.
class QueuedWaveDevice : public platform::WaveOutDevice {
 public:
  QueuedWaveDevice(QueuedWaveOut* owner, platform::WaveOutCallback callback, void* context)
      : mOwner(owner), mCallback(callback), mContext(context) {}
  ~QueuedWaveDevice() override;
  platform::WaveOutResult Prepare(platform::WaveBuffer& buffer) override;
  platform::WaveOutResult Unprepare(platform::WaveBuffer& buffer) override;
  platform::WaveOutResult Write(platform::WaveBuffer& buffer) override;
  platform::WaveOutResult Reset() override;
  platform::WaveOutResult Pause() override { return platform::WaveOutResult::kOk; }
  platform::WaveOutResult Restart() override { return platform::WaveOutResult::kOk; }
  platform::WaveOutResult SetVolume(uint32_t) override { return platform::WaveOutResult::kOk; }
  uint32_t Volume() const override { return 0xFFFFFFFF; }
  uint64_t PositionBytes() override { return 0; }
  platform::WaveOutResult Close() override;

  /// Plays every queued buffer to its end.
  void PlayAll();
  size_t Queued() const { return mQueue.size(); }

 private:
  void Done(platform::WaveBuffer* buffer);
  QueuedWaveOut* mOwner;
  platform::WaveOutCallback mCallback;
  void* mContext;
  std::deque<platform::WaveBuffer*> mQueue;
  bool mClosed = false;
};

/// Opens QueuedWaveDevices and records what was written to them.
class QueuedWaveOut : public platform::WaveOut {
 public:
  int DeviceCount() override { return 1; }
  std::unique_ptr<platform::WaveOutDevice> Open(const platform::WaveFormat& format,
                                                platform::WaveOutCallback callback, void* context,
                                                platform::WaveOutResult* result) override;
  int opens = 0;
  int closes = 0;
  int resets = 0;
  int refusals = 0;                           ///< opens still to refuse
  std::vector<std::string> written;           ///< the bytes of each buffer written, in order
  std::vector<platform::WaveFormat> formats;  ///< the format of each open
  QueuedWaveDevice* device = nullptr;         ///< the device open now
};

/// Records each call of the sound call.
class RecordingSoundCall : public platform::SoundCall {
 public:
  bool PlaySound(std::string_view file, unsigned flags) override {
    calls.emplace_back(file);
    (void)flags;
    return true;
  }
  std::vector<std::string> calls;
};

class TypingTest : public HeadlessTest {
 protected:
  TypingTest() : HeadlessTest(HeadlessPlatform::kAll) {}
  void SetUp() override;
  void TearDown() override;

  /// Puts lines into the line table from slot 0 and sets g.CurrentLine to 0.
  static void SetLines(const std::vector<std::string>& lines) {
    HeadlessTest::SetLines(lines);
    g.CurrentLine = 0;
  }
  /// Runs the posted window messages through the window procedure.
  void RunMessages();

  /// A RIFF wave: the chunks given, each as id and body (padded to an even length).
  static std::string Riff(const std::vector<std::pair<std::string, std::string>>& chunks);
  /// A PCM format chunk's body.
  static std::string PcmFormat(int channels, int rate, int bits);

  QueuedWaveOut mWaveOut;
  RecordingSoundCall mSound;
};

}  // namespace tsumugi::test
