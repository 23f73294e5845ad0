// The typing tests' fakes and fixture.
#include "typing_fixture.h"

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "host/window_proc.h"
#include "typing/key_sounds.h"

namespace tsumugi::test {

using platform::WaveBuffer;
using platform::WaveOutResult;

// Plays key sounds without hardware: buffers stay queued until a test lets them finish. Open
// returns a device that keeps a plain pointer to its QueuedWaveOut and records there, so that
// owner must outlive it. A buffer goes through Prepare and Write, then PlayAll or Reset marks it
// done and tells the callback; until then Unprepare and Close refuse. The fixture installs these
// fakes and passes posted messages to WindowProc.
QueuedWaveDevice::~QueuedWaveDevice() {
  if (!mClosed) {
    Reset();
    mClosed = true;
    if (mCallback != nullptr) mCallback(platform::WaveOutMessage::kClose, nullptr, mContext);
  }
  // A newer device may already be open when an old one is destroyed; the owner's pointer is then
  // left alone.
  if (mOwner->device == this) mOwner->device = nullptr;
}

WaveOutResult QueuedWaveDevice::Prepare(WaveBuffer& buffer) {
  buffer.flags |= platform::kWaveBufferPrepared;
  return WaveOutResult::kOk;
}

WaveOutResult QueuedWaveDevice::Unprepare(WaveBuffer& buffer) {
  if (buffer.flags & platform::kWaveBufferQueued) return WaveOutResult::kStillPlaying;
  buffer.flags &= ~platform::kWaveBufferPrepared;
  return WaveOutResult::kOk;
}

WaveOutResult QueuedWaveDevice::Write(WaveBuffer& buffer) {
  if (mClosed) return WaveOutResult::kError;
  if (!(buffer.flags & platform::kWaveBufferPrepared)) return WaveOutResult::kUnprepared;
  buffer.flags &= ~platform::kWaveBufferDone;
  buffer.flags |= platform::kWaveBufferQueued;
  // The queue holds only the address, so the buffer must stay in place until it is done; the bytes
  // are copied into written and outlive it.
  mQueue.push_back(&buffer);
  mOwner->written.emplace_back(reinterpret_cast<const char*>(buffer.data), buffer.length);
  return WaveOutResult::kOk;
}

void QueuedWaveDevice::Done(WaveBuffer* buffer) {
  // The flags change before the callback runs, so it already sees a buffer that Unprepare accepts.
  buffer->flags &= ~platform::kWaveBufferQueued;
  buffer->flags |= platform::kWaveBufferDone;
  if (mCallback != nullptr) mCallback(platform::WaveOutMessage::kDone, buffer, mContext);
}

WaveOutResult QueuedWaveDevice::Reset() {
  ++mOwner->resets;
  PlayAll();
  return WaveOutResult::kOk;
}

void QueuedWaveDevice::PlayAll() {
  while (!mQueue.empty()) {
    WaveBuffer* buffer = mQueue.front();
    // Taken off before the callback, so Queued() no longer counts it there.
    mQueue.pop_front();
    Done(buffer);
  }
}

WaveOutResult QueuedWaveDevice::Close() {
  if (!mQueue.empty()) return WaveOutResult::kStillPlaying;
  if (!mClosed) {
    mClosed = true;
    ++mOwner->closes;
    if (mCallback != nullptr) mCallback(platform::WaveOutMessage::kClose, nullptr, mContext);
  }
  return WaveOutResult::kOk;
}

std::unique_ptr<platform::WaveOutDevice> QueuedWaveOut::Open(const platform::WaveFormat& format,
                                                             platform::WaveOutCallback callback,
                                                             void* context,
                                                             platform::WaveOutResult* result) {
  // A refused open is not counted: with refusals at 1, the first call fails, the second succeeds
  // and opens ends at 1.
  if (refusals > 0) {
    --refusals;
    if (result != nullptr) *result = WaveOutResult::kNoDevice;
    return nullptr;
  }
  ++opens;
  formats.push_back(format);
  auto opened = std::make_unique<QueuedWaveDevice>(this, callback, context);
  device = opened.get();
  if (result != nullptr) *result = WaveOutResult::kOk;
  return opened;
}

void TypingTest::SetUp() {
  HeadlessTest::SetUp();
  platform::Plat().waveOut = &mWaveOut;
  platform::Plat().sound = &mSound;
  ASSERT_TRUE(CreateBackBuffer());
  ASSERT_TRUE(CreateLayerSurfaces());
}

void TypingTest::TearDown() {
  // Key sounds go first, while the fake device and the services are still in place.
  ReleaseKeySounds();
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
  HeadlessTest::TearDown();
}

void TypingTest::RunMessages() {
  platform::WindowMessage msg;
  while (mPlatform.window.PollMessage(msg)) WindowProc(msg);
}

std::string TypingTest::Riff(const std::vector<std::pair<std::string, std::string>>& chunks) {
  std::string body = "WAVE";
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
                       static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24 & 0xFF)};
  };
  for (const auto& [id, bytes] : chunks) {
    // The size written leaves out the pad byte: "INFOx" is stored as 5, followed by 5 bytes and
    // one zero.
    body += id + le32(static_cast<uint32_t>(bytes.size())) + bytes;
    if (bytes.size() % 2 == 1) body += '\0';
  }
  // The outer size counts "WAVE" and the chunks but not the 8 bytes before them.
  return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

std::string TypingTest::PcmFormat(int channels, int rate, int bits) {
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
  };
  // Bytes per sample frame: 2 channels of 16 bits give 4, and at 22050 Hz 88200 bytes a second.
  const int align = channels * bits / 8;
  return le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) +
         le(bits, 2);
}

}  // namespace tsumugi::test
