// The wave-out sink. The semaphore's count is always the number of blocks the device does not
// hold: write takes one, the device's done notification gives it back. Close never frees a
// block the device still reads: it first lets the queued blocks play out (or, once a stop has
// interrupted the waits, resets the device, which returns them at once).
#include "audio/wave_out_sink.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace tsumugi {

namespace {

// A block the device still holds after the drain is waited for this long once more, then the
// device is reset so that it lets go.
constexpr uint32_t kStillPlayingWait = 200;
// Longest wait for one queued block to play out before the device counts as stalled.
constexpr uint32_t kDrainWait = 10000;

}  // namespace

WaveOutSink::WaveOutSink() = default;

WaveOutSink::~WaveOutSink() {
  if (mDevice == nullptr) return;
  Reset();
  Close();
}

void WaveOutSink::DeviceCallback(platform::WaveOutMessage message, platform::WaveBuffer*,
                                 void* context) {
  if (message != platform::WaveOutMessage::kDone) return;
  auto* sink = static_cast<WaveOutSink*>(context);
  sink->mFree.Release();
}

int WaveOutSink::Open(const PcmFormat& format) {
  if (mDevice != nullptr) return 0;
  platform::WaveFormat wave;
  wave.channels = static_cast<int>(format.channels);
  wave.bitsPerSample = static_cast<int>(format.bitsPerSample);
  wave.samplesPerSecond = static_cast<int>(format.samplesPerSecond);
  mDevice = platform::Plat().waveOut->Open(wave, &DeviceCallback, this);
  if (mDevice == nullptr) return 0;
  mInterrupted = false;
  mFree.ClearInterrupt();
  mNext = 0;
  mBufferBytes = format.bufferBytes;
  for (int i = 0; i < kBlocks; ++i) {
    mBlocks[i].assign(mBufferBytes, 0);
    mHeaders[i].data = mBlocks[i].data();
    mHeaders[i].length = mBufferBytes;
    mHeaders[i].user = nullptr;
    // The header is new to this device: nothing of an earlier one's record stays.
    mHeaders[i].flags = 0;
    mHeaders[i].deviceData = nullptr;
    mDevice->Prepare(mHeaders[i]);
  }
  return 1;
}

int WaveOutSink::Write(const void* data, uint32_t length) {
  if (mDevice == nullptr || length > mBufferBytes || mInterrupted) return 0;
  if (!mFree.Acquire()) return 0;
  const int index = mNext;
  mNext = (mNext + 1) % kBlocks;
  platform::WaveBuffer& header = mHeaders[index];
  std::memcpy(mBlocks[index].data(), data, length);
  header.length = length;
  if (mDevice->Write(header) != platform::WaveOutResult::kOk) {
    mFree.Release();
    return 0;
  }
  return 1;
}

int WaveOutSink::Close() {
  if (mDevice == nullptr) return 0;
  // Drain: every block back in the semaphore means the device holds none. A stop breaks the
  // waits off, and a device that stops playing counts as stalled; either way a reset returns
  // what is still queued.
  int taken = 0;
  while (taken < kBlocks && !mInterrupted && mFree.AcquireFor(kDrainWait)) ++taken;
  for (int i = 0; i < taken; ++i) mFree.Release();
  if (taken < kBlocks && QueuedBlocks() > 0) mDevice->Reset();

  for (int n = 0; n < kBlocks; ++n) {
    platform::WaveBuffer& header = mHeaders[(mNext + n) % kBlocks];
    if (mDevice->Unprepare(header) == platform::WaveOutResult::kStillPlaying) {
      platform::Semaphore pause(0, 1);
      pause.AcquireFor(kStillPlayingWait);
      mDevice->Reset();
      mDevice->Unprepare(header);
    }
  }
  if (mDevice->Close() == platform::WaveOutResult::kStillPlaying) {
    mDevice->Reset();
    mDevice->Close();
  }
  mDevice.reset();
  for (int i = 0; i < kBlocks; ++i) {
    mHeaders[i].data = nullptr;
    mHeaders[i].length = 0;
    std::vector<uint8_t>().swap(mBlocks[i]);
  }
  return 1;
}

int WaveOutSink::Reset() {
  if (mDevice == nullptr) return 0;
  return mDevice->Reset() == platform::WaveOutResult::kOk ? 1 : 0;
}

int WaveOutSink::Pause() {
  if (mDevice == nullptr) return 0;
  return mDevice->Pause() == platform::WaveOutResult::kOk ? 1 : 0;
}

int WaveOutSink::Restart() {
  if (mDevice == nullptr) return 0;
  return mDevice->Restart() == platform::WaveOutResult::kOk ? 1 : 0;
}

int WaveOutSink::SetVolume(int leftPercent, int rightPercent) {
  if (mDevice == nullptr) return 0;
  const uint32_t left = static_cast<uint32_t>(std::clamp(leftPercent, 0, 100)) * 65535u / 100u;
  const uint32_t right = static_cast<uint32_t>(std::clamp(rightPercent, 0, 100)) * 65535u / 100u;
  return mDevice->SetVolume(right << 16 | (left & 0xFFFF)) == platform::WaveOutResult::kOk ? 1 : 0;
}

void WaveOutSink::Interrupt() {
  mInterrupted = true;
  mFree.Interrupt();
}

// The device marks a block done when it has played it, before it notifies; its flags, not the
// notifications, tell when the output has played everything, so that the end is seen at the
// same moment of the output's time in every run.
int WaveOutSink::QueuedBlocks() const {
  int queued = 0;
  for (const platform::WaveBuffer& header : mHeaders) {
    if (header.flags.load() & platform::kWaveBufferQueued) ++queued;
  }
  return queued;
}

}  // namespace tsumugi
