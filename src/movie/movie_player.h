// The movie player: one movie file opened on the platform's movie decoder, its picture
// stretched into a surface each step and its sound on a wave-out device of its own, whose
// position is the movie's clock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/movie.h"
#include "platform/surface.h"
#include "platform/wave_out.h"

namespace tsumugi {

/// One movie, from Open to Close (also done by destruction).
class MoviePlayer {
 public:
  MoviePlayer() = default;
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;
  ~MoviePlayer() { Close(); }

  /// Opens a game file (Shift-JIS name) and, when it has sound, a wave-out device for it. 1 on
  /// success; 0 after a "FATAL ERROR" box that names the step that failed.
  int Open(const char* fileName);
  /// Starts the clock and the sound from the beginning; playing from now on. 0 when not open.
  int Start();
  /// Keeps the sound fed and stretches the frame due now into rect of target; playing ends
  /// once the clock has passed the last frame. Nothing when not open.
  void Step(platform::Surface& target, const platform::Rect& rect);
  /// Cuts the sound; not playing any more.
  void Stop();
  /// Releases the sound device and the file; both flags 0.
  void Close();

  /// 1 after a successful Open (until Close).
  int IsOpen() const { return mOpen; }
  /// 1 from Start until the movie has ended or been stopped.
  int IsPlaying() const { return mPlaying; }
  /// The movie's clock in milliseconds: the sound played so far, or without sound (and after
  /// the sound has ended) the tick count since Start.
  int64_t ClockMs();

 private:
  /// Sound blocks of this length are queued ahead of the position.
  static constexpr int kBufferMs = 20;
  static constexpr int kBufferCount = 16;

  void FeedSound();

  int mOpen = 0;
  int mPlaying = 0;
  std::unique_ptr<platform::MovieStream> mStream;
  std::unique_ptr<platform::WaveOutDevice> mDevice;
  std::array<platform::WaveBuffer, kBufferCount> mBuffers;
  std::vector<int16_t> mSamples;  // the blocks' memory, one after the other
  size_t mBufferFrames = 0;       // sample frames of one block
  int mFrameBytes = 0;
  int mRate = 0;
  uint32_t mStartTick = 0;
  // Once the sound has been played out, the clock goes on from there with the tick count.
  bool mSoundOver = false;
  int64_t mSoundOverMs = 0;
  uint32_t mSoundOverTick = 0;
};

}  // namespace tsumugi
