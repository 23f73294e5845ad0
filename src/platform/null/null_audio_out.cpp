// The null audio output and its capture file.
#include "platform/null/null_audio_out.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace tsumugi::platform {

namespace {

// Clock movement becomes rendered frames here: Advance adds up elapsed milliseconds, derives a
// total frame target and pulls the mix in chunks until it is met. With a capture open, each chunk
// is also converted to 16-bit and appended, and the header sizes are patched now and then and on
// destruction.
void PutLe32(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
  at[2] = static_cast<uint8_t>(v >> 16);
  at[3] = static_cast<uint8_t>(v >> 24);
}

// Rendered in periods of at most the device's size.
constexpr size_t kChunkFrames = kMixPeriodFrames;
// The capture's header is brought up to date about once a second of sound (and at the end),
// so a run that is killed still leaves a readable file.
constexpr uint64_t kHeaderEveryBytes = uint64_t{kMixRate} * 4;

}  // namespace

NullAudioOut::NullAudioOut(MixSource& mix, uint32_t startMs, bool waitForProducers)
    : mMix(mix), mWait(waitForProducers), mLastMs(startMs) {
  mBuffer.resize(kChunkFrames * kMixChannels);
  mPcm.resize(kChunkFrames * kMixChannels);
}

NullAudioOut::~NullAudioOut() {
  if (mCapture) {
    // The final sizes must go in before the close, as Advance may have left up to a second of
    // sound uncounted in the header.
    WriteCaptureSizes();
    std::fclose(mCapture);
  }
}

bool NullAudioOut::Capture(const std::string& path, std::string& error) {
  mCapture = std::fopen(path.c_str(), "wb");
  if (!mCapture) {
    error = "cannot write the audio capture \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  // Both size fields, at offsets 4 and 40, start as zero and are filled by WriteCaptureSizes.
  uint8_t header[44] = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                        ' ', 16,  0,   0,   0,  1, 0,   2,   0,   0,   0,   0,   0,   0,   0,
                        0,   0,   4,   0,   16, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
  PutLe32(header + 24, kMixRate);
  PutLe32(header + 28, kMixRate * 4);
  std::fwrite(header, 1, sizeof header, mCapture);
  WriteCaptureSizes();
  return true;
}

void NullAudioOut::WriteCaptureSizes() {
  // Clamped so that adding 36 below still fits 32 bits: 0xFFFFFFD3 + 36 = 0xFFFFFFF7.
  const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(mCaptureBytes, 0xFFFFFFD3u));
  uint8_t size[4];
  std::fseek(mCapture, 4, SEEK_SET);
  PutLe32(size, 36 + data);
  std::fwrite(size, 1, 4, mCapture);
  std::fseek(mCapture, 40, SEEK_SET);
  PutLe32(size, data);
  std::fwrite(size, 1, 4, mCapture);
  // Back to the end, or the next samples would overwrite the start of the sound.
  std::fseek(mCapture, 0, SEEK_END);
  std::fflush(mCapture);
}

void NullAudioOut::Advance(uint32_t nowMs) {
  // The clock's difference, wrapping as the tick count does.
  mElapsedMs += static_cast<uint32_t>(nowMs - mLastMs);
  mLastMs = nowMs;
  // Taken from the total time, so fractions of a frame are not lost: at 44100 Hz, ten 1 ms steps
  // reach 441 frames, not 10 * 44 = 440.
  const uint64_t target = mElapsedMs * kMixRate / 1000;
  bool wrote = false;
  while (mRendered < target) {
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(kChunkFrames, target - mRendered));
    mMix.Render(mBuffer.data(), frames, mWait);
    mRendered += frames;
    if (mCapture) {
      for (size_t i = 0; i < frames * kMixChannels; ++i) {
        // Full scale is lopsided in 16 bits: 1.0 scales to 32768 and is clamped to 32767, while
        // -1.0 fits as -32768.
        const float scaled = std::nearbyint(mBuffer[i] * 32768.0f);
        mPcm[i] = static_cast<int16_t>(scaled > 32767.0f    ? 32767.0f
                                       : scaled < -32768.0f ? -32768.0f
                                                            : scaled);
      }
      std::fwrite(mPcm.data(), sizeof(int16_t), frames * kMixChannels, mCapture);
      mCaptureBytes += frames * kMixChannels * sizeof(int16_t);
      wrote = true;
    }
  }
  if (wrote && mCaptureBytes - mSizedBytes >= kHeaderEveryBytes) {
    mSizedBytes = mCaptureBytes;
    WriteCaptureSizes();
  }
}

}  // namespace tsumugi::platform
