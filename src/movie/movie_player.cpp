// The movie player. Everything runs on the main thread: the sound is decoded and queued a few
// hundred milliseconds ahead at each step, and no wave-out callback is needed because the
// step looks at the blocks' flags itself.
#include "movie/movie_player.h"

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"

namespace tsumugi {

namespace {

// Plays one movie from the platform's decoder, with the sound as timekeeper for the picture. Open
// sets up the stream, the device and the sound blocks, Start stamps the clock and queues the first
// sound, and each Step refills returned blocks before it shows the frame that ClockMs makes due.
// Without sound the tick count since Start keeps time. Close also copes with a half-finished Open,
// which calls it on failure.
void FatalBox(const char* text) {
  platform::Plat().messageBoxes->ShowWithIcon("FATAL ERROR", text, platform::MessageButtons::kOk,
                                              platform::MessageIcon::kError);
}

const char* OpenFailureText(platform::MovieOpenError error) {
  switch (error) {
    case platform::MovieOpenError::kNoContext:
      return u8"IAMMultimediaインターフェイスを取得できませんでした！"_sj;
    case platform::MovieOpenError::kNoScaler:
      return u8"ストリームサンプルを作成できませんでした！"_sj;
    // These two are listed instead of a default, so a compiler can warn when a new error has no
    // text.
    case platform::MovieOpenError::kNone:
    case platform::MovieOpenError::kUnreadable:
      break;
  }
  return u8"ファイルを開けませんでした！"_sj;
}

}  // namespace

int MoviePlayer::Open(const char* fileName) {
  // Lets one player be opened again: the old device must let go of its blocks before mSamples is
  // filled anew.
  Close();
  platform::MovieOpenError error = platform::MovieOpenError::kNone;
  mStream = platform::Plat().movie->Open(platform::ResolveGamePath(fileName), error);
  if (!mStream) {
    FatalBox(OpenFailureText(error));
    return 0;
  }
  if (mStream->HasSound()) {
    const platform::MovieSoundFormat sound = mStream->SoundFormat();
    platform::WaveFormat format;
    format.channels = sound.channels;
    format.bitsPerSample = 16;
    format.samplesPerSecond = sound.samplesPerSecond;
    mDevice = platform::Plat().waveOut->Open(format, nullptr, nullptr);
    mRate = sound.samplesPerSecond;
    mFrameBytes = sound.channels * 2;
    // 20 ms of sound, at least one frame. At 44100 Hz in stereo that is 882 frames or 3528 bytes a
    // block, and the 16 blocks reach 320 ms ahead.
    mBufferFrames = static_cast<size_t>(std::max(1, mRate * kBufferMs / 1000));
    mSamples.assign(mBufferFrames * static_cast<size_t>(sound.channels) * kBufferCount, 0);
    bool prepared = mDevice != nullptr;
    for (size_t i = 0; prepared && i < mBuffers.size(); ++i) {
      platform::WaveBuffer& buffer = mBuffers[i];
      // The blocks point into mSamples, so the vector must not be resized while the device holds
      // them.
      buffer.data = reinterpret_cast<const uint8_t*>(
          mSamples.data() + i * mBufferFrames * static_cast<size_t>(sound.channels));
      buffer.length = static_cast<uint32_t>(mBufferFrames) * static_cast<uint32_t>(mFrameBytes);
      prepared = mDevice->Prepare(buffer) == platform::WaveOutResult::kOk;
    }
    // Reached with no device or after the first block that fails; Close then unprepares just the
    // blocks that carry the prepared flag.
    if (!prepared) {
      FatalBox(u8"デフォルトサウンドレンダラを追加できませんでした！"_sj);
      Close();
      return 0;
    }
  }
  mOpen = 1;
  return 1;
}

int MoviePlayer::Start() {
  if (mOpen == 0) return 0;
  mStartTick = platform::Plat().clock->Ticks();
  mSoundOver = false;
  mPlaying = 1;
  FeedSound();
  return 1;
}

void MoviePlayer::FeedSound() {
  if (!mDevice || mSoundOver) return;
  bool queued = false;
  for (platform::WaveBuffer& buffer : mBuffers) {
    if (buffer.flags.load() & platform::kWaveBufferQueued) {
      queued = true;
      continue;
    }
    // Goes on instead of leaving the loop: a later block may still be queued, and the end test
    // below has to know.
    if (mStream->SoundEnded()) continue;
    int16_t* samples = const_cast<int16_t*>(reinterpret_cast<const int16_t*>(buffer.data));
    const size_t frames = mStream->ReadSound(samples, mBufferFrames);
    if (frames == 0) continue;
    // Set on each refill because the last read may be short, and only the frames read should be
    // played.
    buffer.length = static_cast<uint32_t>(frames) * static_cast<uint32_t>(mFrameBytes);
    if (mDevice->Write(buffer) == platform::WaveOutResult::kOk) queued = true;
  }
  if (!queued && mStream->SoundEnded()) {
    // Played out: the clock goes on from the sound's last position with the tick count.
    mSoundOverMs = ClockMs();
    mSoundOverTick = platform::Plat().clock->Ticks();
    mSoundOver = true;
  }
}

int64_t MoviePlayer::ClockMs() {
  const uint32_t now = platform::Plat().clock->Ticks();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFFB to 5 is 10
  // ms.
  if (mSoundOver) return mSoundOverMs + static_cast<uint32_t>(now - mSoundOverTick);
  if (mDevice && mFrameBytes > 0 && mRate > 0) {
    const uint64_t frames = mDevice->PositionBytes() / static_cast<uint64_t>(mFrameBytes);
    return static_cast<int64_t>(frames * 1000 / static_cast<uint64_t>(mRate));
  }
  return static_cast<uint32_t>(now - mStartTick);
}

void MoviePlayer::Step(platform::Surface& target, const platform::Rect& rect) {
  if (mOpen == 0) return;
  if (mPlaying == 1) FeedSound();
  if (mStream->ShowFrame(ClockMs(), target, rect) == platform::MovieFrameResult::kEnded) {
    // Only the flag changes here; the caller sees it through IsPlaying and cuts the sound with
    // Stop.
    mPlaying = 0;
  }
}

void MoviePlayer::Stop() {
  // The movie ends with its picture: sound still queued is cut here.
  if (mDevice) mDevice->Reset();
  mPlaying = 0;
}

void MoviePlayer::Close() {
  if (mDevice) {
    // Reset comes first because it hands back the queued blocks, and wave-out does not unprepare a
    // block that is still queued.
    mDevice->Reset();
    for (platform::WaveBuffer& buffer : mBuffers) {
      if (buffer.flags.load() & platform::kWaveBufferPrepared) mDevice->Unprepare(buffer);
    }
    mDevice->Close();
    mDevice.reset();
  }
  mStream.reset();
  mOpen = 0;
  mPlaying = 0;
}

}  // namespace tsumugi
