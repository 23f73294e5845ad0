// Decoding speed of our MPEG audio decoder against libmpg123 (16-bit output, its fastest
// synthesis for this CPU) on three 3-minute streams made with sox, lame and ffmpeg: Layer III
// 128 kbit/s joint stereo, Layer II 192 kbit/s, and Layer III MPEG-2 22.05 kHz. Prints the
// Google Benchmark table, then both times, their ratio and the real-time factors.
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "audio/mpeg/stream_decode.h"

namespace {

// Each stream is made or reused on disk, read whole into memory, and then decoded by two functions
// of the same shape, so file access stays out of the times. One index ties the tables together:
// entry i here has its bytes in sData[i] and its length in sSeconds[i]. The order in main matters:
// the bytes are loaded first, then one pass of DecodeOurs fills the lengths, which the closing
// table divides by the times.
struct BenchStream {
  const char* label;
  const char* file;
  const char* command;
};

// Each command runs inside the bench folder and has to write exactly the name in file, which
// Prepare then opens. A fourth entry also needs larger arrays below, wider loops and a wider
// DenseRange.
const BenchStream kStreams[] = {
    {"Layer III 128k joint stereo", "l3_128k_joint.mp3",
     "lame --quiet -b 128 -m j source.wav l3_128k_joint.mp3"},
    {"Layer II 192k stereo", "l2_192k.mp2",
     "ffmpeg -loglevel error -y -i source.wav -c:a mp2 -b:a 192k l2_192k.mp2"},
    {"Layer III MPEG-2 22.05 kHz 64k", "l3_lsf_22k.mp3",
     "lame --quiet --resample 22.05 -b 64 -m j source.wav l3_lsf_22k.mp3"},
};

std::vector<uint8_t> sData[3];
double sSeconds[3];  // length of each stream's sound

// Files already in the folder are reused, so a changed command takes effect only once its old
// output is deleted.
bool Prepare() {
  namespace fs = std::filesystem;
  const std::string dir = TSUMUGI_MPEG_BENCH_DIR;
  std::error_code ec;
  // With ec this call does not throw; if the folder is missing, the cd in front of each command
  // fails and Prepare returns false.
  fs::create_directories(dir, ec);
  const std::string cd = "cd '" + dir + "' && ";
  if (!fs::exists(dir + "/source.wav")) {
    // Three minutes of pink noise under two gliding tones, at about -6 dBFS.
    const char* make =
        "sox -q -n -r 44100 -c 2 noise.wav synth 180 pinknoise gain -16 && "
        "sox -q -n -r 44100 -c 2 tones.wav synth 180 sine 110-1760 sine 220-3520 gain -9 && "
        "sox -q -m noise.wav tones.wav source.wav";
    if (std::system((cd + make).c_str()) != 0) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const std::string path = dir + "/" + kStreams[i].file;
    if (!fs::exists(path) && std::system((cd + kStreams[i].command).c_str()) != 0) return false;
    std::ifstream in(path, std::ios::binary);
    sData[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Empty data stands both for a file that could not be opened and for one without content.
    if (sData[i].empty()) return false;
  }
  return true;
}

std::vector<int16_t> sPcm;

size_t DecodeOurs(int stream) {
  // Kept between calls, so that its construction is not part of each timed decode.
  static auto decoder = std::make_unique<tsumugi::mpeg::MpegDecoder>();
  sPcm.clear();
  tsumugi::mpeg::StreamSummary summary;
  tsumugi::mpeg::DecodeStream(*decoder, sData[stream].data(), sData[stream].size(), &sPcm,
                              &summary);
  // Values over all channels become seconds: 15,876,000 values in stereo at 44,100 Hz give 180.
  if (stream >= 0)
    sSeconds[stream] = static_cast<double>(sPcm.size()) / summary.format.channels /
                       summary.format.samplesPerSecond;
  return sPcm.size();
}

size_t DecodeMpg123(int stream) {
  static const int init = mpg123_init();
  (void)init;
  int err = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  // Without gapless mode mpg123 does not trim the encoder's padding from the output.
  mpg123_param(mh, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_open_feed(mh);
  std::vector<uint8_t>& data = sData[stream];
  static std::vector<unsigned char> out(1 << 16);
  size_t total = 0, done = 0;
  // The whole stream goes in at once; the calls in the loop add no input and only drain output, at
  // most 65,536 bytes each. A new format is reported as a status of its own and must not end the
  // loop; a need for more input or an error does.
  int r = mpg123_decode(mh, data.data(), data.size(), out.data(), out.size(), &done);
  total += done;
  while (r == MPG123_OK || r == MPG123_NEW_FORMAT) {
    r = mpg123_decode(mh, nullptr, 0, out.data(), out.size(), &done);
    total += done;
  }
  mpg123_delete(mh);
  return total / 2;
}

void BM_Ours(benchmark::State& state) {
  int stream = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeOurs(stream));
  state.SetLabel(kStreams[stream].label);
}

void BM_Mpg123(benchmark::State& state) {
  int stream = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeMpg123(stream));
  state.SetLabel(kStreams[stream].label);
}

BENCHMARK(BM_Ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Mpg123)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The fastest run is the one least disturbed by other work on the machine.
double BestOf(size_t (*decode)(int), int stream, int runs) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(decode(stream));
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (!Prepare()) {
    std::fprintf(stderr, "bench_mpeg: could not make the streams (sox, lame, ffmpeg)\n");
    return 1;
  }
  tsumugi::mpeg::MpegDecoder::InitDecoder();
  for (int i = 0; i < 3; ++i) DecodeOurs(i);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%-32s %10s %10s %7s %12s %12s\n", "stream (best of 10, one core)", "ours s",
              "mpg123 s", "ratio", "ours x rt", "mpg123 x rt");
  for (int i = 0; i < 3; ++i) {
    double ours = BestOf(DecodeOurs, i, 10);
    double ref = BestOf(DecodeMpg123, i, 10);
    // A ratio below 1 means ours is faster; 180 s of sound decoded in 0.5 s prints as 360 times
    // real time.
    std::printf("%-32s %10.4f %10.4f %7.2f %12.0f %12.0f\n", kStreams[i].label, ours, ref,
                ours / ref, sSeconds[i] / ours, sSeconds[i] / ref);
  }
  return 0;
}
