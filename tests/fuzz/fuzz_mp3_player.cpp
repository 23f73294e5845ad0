// Fuzz target: the MP3 stream player over arbitrary file bytes: open (tags, RIFF chunks, the
// first frame header) and, when that succeeds, a whole play on the decoding thread into an
// output that takes every block at once.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <thread>

#include "audio/mpeg/mp3_stream_player.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

// Accepts every block at once and counts the bytes.
class TakeAll : public tsumugi::PcmOutput {
 public:
  int Open(const tsumugi::PcmFormat& format) override {
    if (format.channels < 1 || format.channels > 2 || format.bitsPerSample != 16) __builtin_trap();
    mBlock = format.bufferBytes;
    return 1;
  }
  int Close() override { return 1; }
  int Write(const void*, uint32_t length) override {
    if (length > mBlock) __builtin_trap();
    return 1;
  }
  int Reset() override { return 1; }
  int Pause() override { return 1; }
  int Restart() override { return 1; }
  int SetVolume(int, int) override { return 1; }
  void Interrupt() override {}
  int QueuedBlocks() const override { return 0; }

 private:
  uint32_t mBlock = 0;
};

int Quiet(int, int, void*) { return 0; }

struct Harness {
  tsumugi::test::TempFolder folder{"fuzz_mp3_player"};
  TakeAll output;
  tsumugi::Mp3StreamPlayer player;
  bool ready = false;

  Harness() {
    ready = folder.Ok() && tsumugi::platform::SetGameFolder(folder.Path());
    player.SetRefillPause(0);
    player.SetOutput(&output);
    player.SetNotification(&Quiet, nullptr);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  if (!harness.ready) return 0;
  using namespace tsumugi;
  platform::WriteGameFileBytes("MP3_DECO",
                               std::string_view(reinterpret_cast<const char*>(data), size));
  Mp3Info info;
  if (harness.player.Open("MP3_DECO", &info) == 0) return 0;
  if (harness.player.DataStart() < 0 || harness.player.DataSize() < 0 ||
      harness.player.DataStart() + harness.player.DataSize() > static_cast<int64_t>(size)) {
    __builtin_trap();
  }
  if (info.title[sizeof info.title - 1] != '\0' || info.artist[sizeof info.artist - 1] != '\0') {
    __builtin_trap();
  }
  if (harness.player.Play() == 1) {
    while (harness.player.State() != kPlayerStopped) std::this_thread::yield();
  }
  harness.player.Close();
  return 0;
}
