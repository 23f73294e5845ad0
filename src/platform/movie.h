// Movie files as a platform service: a file opened by content, its first video stream brought
// to a given time and stretched into a 16-bit surface, its first audio stream decoded to
// interleaved 16-bit samples at the stream's own rate. The library doing the work lives in a
// backend (platform/ffmpeg); without one, the inert decoder opens nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/surface.h"

namespace tsumugi::platform {

/// Why a movie could not be opened.
enum class MovieOpenError {
  kNone,
  kNoContext,   ///< the decoding library could not allocate its contexts
  kUnreadable,  ///< not readable, an unknown container, no video stream or no decoder for it
  kNoScaler,    ///< the scaler or the frames of the picture could not be made
};

/// The sound of a movie as it is delivered: signed 16-bit samples, channels interleaved.
struct MovieSoundFormat {
  int channels = 2;              ///< 1 or 2
  int samplesPerSecond = 44100;  ///< 8000 .. 192000
};

/// What bringing the picture to a time did.
enum class MovieFrameResult {
  kNew,    ///< a newer frame was drawn into the target
  kSame,   ///< the frame drawn before is still the one due (nothing drawn)
  kEnded,  ///< the time has passed the end of the last frame
};

/// The largest picture a movie may have, in either direction.
inline constexpr int kMaxMovieSide = 4096;

/// One open movie file. Its calls come from one thread; each returns after a bounded amount
/// of work, whatever the file holds.
class MovieStream {
 public:
  virtual ~MovieStream() = default;
  /// The picture size of the video stream.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// True when the file has an audio stream that can be decoded.
  virtual bool HasSound() const = 0;
  /// The format ReadSound delivers (meaningful when HasSound()).
  virtual MovieSoundFormat SoundFormat() const = 0;
  /// Decodes up to maxFrames sample frames into out (channels interleaved) and returns the
  /// number written; fewer than asked does not mean the end (see SoundEnded).
  virtual size_t ReadSound(int16_t* out, size_t maxFrames) = 0;
  /// True once every sample of the sound has been read (always without sound).
  virtual bool SoundEnded() const = 0;
  /// Decodes the video up to the frame due at ms (milliseconds from the container's start) and
  /// stretches that frame into rect of target (bilinear, exact at the same size) when it is
  /// newer than the one drawn before. Frames passed over are decoded but not drawn. A rect that
  /// does not lie inside target draws nothing.
  virtual MovieFrameResult ShowFrame(int64_t ms, Surface& target, const Rect& rect) = 0;
};

/// Opens movie files.
class MovieDecoder {
 public:
  virtual ~MovieDecoder() = default;
  /// Opens the file at a host path (format by content, whatever its name); nullptr with the
  /// reason in error on failure.
  virtual std::unique_ptr<MovieStream> Open(const std::string& hostPath, MovieOpenError& error) = 0;
};

}  // namespace tsumugi::platform
