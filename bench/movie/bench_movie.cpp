// Movie frames: FfmpegMovieDecoder::ShowFrame at each frame's time (decode, stretch to 640x480
// 5-6-5) and the present of the headless window, per new frame, for the two movies of an old
// game's sizes; the share of one core that costs at the movie's rate, against the same share
// for `ffmpeg -i FILE -f null -` (decoding only). Bar: at most 10 %.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/ffmpeg/ffmpeg_movie.h"
#include "platform/null/null_window.h"
#include "platform/surface.h"

namespace {

using namespace tsumugi;

struct Movie {
  const char* name;
  const char* size;
  int rate;
  const char* codec;
  const char* container;
};

constexpr Movie kMovies[] = {
    {"mpeg1_640x480_30fps", "640x480", 30, "-c:v mpeg1video -b:v 2M", "mpeg"},
    {"cinepak_320x240_15fps", "320x240", 15, "-c:v cinepak", "avi"},
};
constexpr int kSeconds = 4;

double NowSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The middle of frame i, where it is the frame due.
int64_t FrameMiddle(int i, int rate) { return (2 * static_cast<int64_t>(i) + 1) * 500 / rate; }

std::string Folder() {
  static std::string folder = [] {
    char name[] = "/tmp/bench_movie_XXXXXX";
    return std::string(mkdtemp(name) ? name : "/tmp");
  }();
  return folder;
}

// A moving test picture, so that every frame differs as a real movie's do.
std::string MakeMovie(const Movie& m) {
  const std::string path = Folder() + "/" + m.name + ".sa1";
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=s=" + std::string(m.size) +
      ":r=" + std::to_string(m.rate) + ":d=" + std::to_string(kSeconds) + " " + m.codec + " -f " +
      m.container + " '" + path + "'";
  if (std::system(command.c_str()) != 0) return "";
  return path;
}

void PlayMovie(benchmark::State& state, const Movie& m) {
  const std::string path = MakeMovie(m);
  if (path.empty()) {
    state.SkipWithError("ffmpeg could not write the movie");
    return;
  }
  platform::FfmpegMovieDecoder decoder;
  platform::NullWindow window;
  platform::Surface back(640, 480);
  int64_t frames = 0;
  for (auto _ : state) {
    platform::MovieOpenError error = platform::MovieOpenError::kNone;
    state.PauseTiming();
    auto movie = decoder.Open(path, error);
    state.ResumeTiming();
    if (!movie) {
      state.SkipWithError("the movie did not open");
      return;
    }
    for (int i = 0;; ++i) {
      const auto result = movie->ShowFrame(FrameMiddle(i, m.rate), back, {0, 0, 640, 480});
      if (result == platform::MovieFrameResult::kEnded) break;
      if (result == platform::MovieFrameResult::kNew) ++frames;
      window.Present(back);
    }
  }
  // One iteration plays the whole movie; this is its number of new frames.
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// The ffmpeg command's share of a core for the same movie (best of three runs).
double FfmpegShare(const Movie& m) {
  const std::string path = Folder() + "/" + m.name + ".sa1";
  const std::string command = "ffmpeg -nostdin -v error -threads 1 -i '" + path + "' -f null -";
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const double start = NowSeconds();
    if (std::system(command.c_str()) != 0) return -1;
    best = std::min(best, NowSeconds() - start);
  }
  return best / kSeconds * 100.0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const Movie& m : kMovies) {
    benchmark::RegisterBenchmark(m.name, [&m](benchmark::State& s) { PlayMovie(s, m); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  }
  benchmark::RunSpecifiedBenchmarks();

  // The shares, measured once more outside the table so that they can be printed side by side.
  bool ok = true;
  std::printf("\nmovie                      player (decode+scale+present)   ffmpeg -f null\n");
  for (const Movie& m : kMovies) {
    const std::string path = Folder() + "/" + m.name + ".sa1";
    platform::FfmpegMovieDecoder decoder;
    platform::NullWindow window;
    platform::Surface back(640, 480);
    platform::MovieOpenError error = platform::MovieOpenError::kNone;
    double best = 1e9;
    int frames = 0;
    for (int run = 0; run < 3; ++run) {
      auto movie = decoder.Open(path, error);
      if (!movie) return 1;
      frames = 0;
      const double start = NowSeconds();
      for (int i = 0;; ++i) {
        const auto result = movie->ShowFrame(FrameMiddle(i, m.rate), back, {0, 0, 640, 480});
        if (result == platform::MovieFrameResult::kEnded) break;
        if (result == platform::MovieFrameResult::kNew) ++frames;
        window.Present(back);
      }
      best = std::min(best, NowSeconds() - start);
    }
    const double msPerFrame = frames > 0 ? best * 1000.0 / frames : 0;
    const double share = msPerFrame * m.rate / 10.0;  // percent of one core
    std::printf("%-26s %6.2f ms/frame = %5.1f %% of a core   %5.1f %%\n", m.name, msPerFrame, share,
                FfmpegShare(m));
    if (share > 10.0) ok = false;
  }
  std::printf("bar: at most 10 %% of a core: %s\n", ok ? "met" : "NOT MET");
  const std::string cleanup = "rm -rf '" + Folder() + "'";
  if (std::system(cleanup.c_str()) != 0) return 1;
  return ok ? 0 : 1;
}
