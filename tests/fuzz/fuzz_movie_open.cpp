// Fuzz target: arbitrary file bytes opened as a movie by the FFmpeg decoder, the picture brought
// through four seconds in steps of a frame tick's size and the sound read to its end; no crash,
// and every call returns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ffmpeg/ffmpeg_movie.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "support/temp_folder.h"

namespace {

struct Harness {
  tsumugi::test::TempFolder folder{"fuzz_movie"};
  bool ready = folder.Ok();
  tsumugi::platform::FfmpegMovieDecoder decoder;
  tsumugi::platform::Surface target{640, 480};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  if (!harness.ready) return 0;
  harness.folder.Put("f.sa1", std::string(reinterpret_cast<const char*>(data), size));
  tsumugi::platform::MovieOpenError error = tsumugi::platform::MovieOpenError::kNone;
  auto movie = harness.decoder.Open(harness.folder.At("f.sa1"), error);
  if (!movie) return 0;
  std::vector<int16_t> sound(2 * 441);
  // A few odd rectangles besides the whole picture: the scaler follows each.
  const tsumugi::platform::Rect rects[] = {
      {0, 0, 640, 480}, {3, 5, 100, 77}, {0, 0, 1, 1}, {600, 400, 700, 500}};
  int step = 0;
  for (int64_t ms = 0; ms <= 4000; ms += 40, ++step) {
    for (int i = 0; i < 4 && !movie->SoundEnded(); ++i) movie->ReadSound(sound.data(), 441);
    const auto result = movie->ShowFrame(ms, harness.target, rects[step % 4]);
    if (result == tsumugi::platform::MovieFrameResult::kEnded) break;
  }
  return 0;
}
