// The wave-out sink: a PCM output over the default wave-out device with four rotating blocks,
// a semaphore counting the free ones.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/pcm_output.h"
#include "platform/sync.h"
#include "platform/wave_out.h"

namespace tsumugi {

/// Writes PCM blocks to a wave-out device; write waits while all four blocks are queued.
class WaveOutSink : public PcmOutput {
 public:
  /// Number of blocks.
  static constexpr int kBlocks = 4;

  WaveOutSink();
  /// Resets and closes the device when it is open.
  ~WaveOutSink() override;
  WaveOutSink(const WaveOutSink&) = delete;
  WaveOutSink& operator=(const WaveOutSink&) = delete;

  int Open(const PcmFormat& format) override;
  int Close() override;
  int Write(const void* data, uint32_t length) override;
  int Reset() override;
  int Pause() override;
  int Restart() override;
  int SetVolume(int leftPercent, int rightPercent) override;
  void Interrupt() override;
  int QueuedBlocks() const override;

  /// True while the device is open.
  bool IsOpen() const { return mDevice != nullptr; }

 private:
  static void DeviceCallback(platform::WaveOutMessage message, platform::WaveBuffer* buffer,
                             void* context);

  std::unique_ptr<platform::WaveOutDevice> mDevice;
  platform::Semaphore mFree{kBlocks, kBlocks};
  int mNext = 0;
  uint32_t mBufferBytes = 0;
  platform::WaveBuffer mHeaders[kBlocks];
  std::vector<uint8_t> mBlocks[kBlocks];
  std::atomic<bool> mInterrupted{false};
};

}  // namespace tsumugi
