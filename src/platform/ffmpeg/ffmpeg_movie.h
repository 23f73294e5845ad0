// The movie decoder over FFmpeg (libavformat, libavcodec, libswscale, libswresample): MPEG
// program streams, AVI, ASF/WMV and whatever else FFmpeg reads, the same code in a window and
// headless.
#pragma once

#include "platform/movie.h"

namespace tsumugi::platform {

/// Movie files through FFmpeg.
class FfmpegMovieDecoder : public MovieDecoder {
 public:
  std::unique_ptr<MovieStream> Open(const std::string& hostPath, MovieOpenError& error) override;
};

}  // namespace tsumugi::platform
