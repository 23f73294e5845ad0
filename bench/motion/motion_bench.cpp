// Time per composed frame of each transition at 640x480: the fade, the overlap and the wipe
// with one layer (the background) and with four (background, person, foreground, front-most),
// and of the scrolls of one and three layers over 1280x960 pictures, wrapping, against two
// references of the same run: M, memcpy of one frame, and C, ComposeFrame of the
// same scene standing still. The closing table gives each transition's cost beyond C in M and
// the bar it is held to (1.3 M for each full-frame pass it needs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "dispatch/interpreter.h"
#include "gfx/composition.h"
#include "gfx/scrolls.h"
#include "gfx/transitions.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {
namespace {

namespace fs = std::filesystem;

void Put32(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 24-bit bitmap file, 640x480 unless told; colour(x, y) gives 0xRRGGBB.
template <typename Colour>
std::string Bitmap(Colour colour, int w = 640, int h = 480) {
  std::string file = "BM";
  Put32(file, 54 + w * h * 3, 4);
  Put32(file, 0, 4);
  Put32(file, 54, 4);
  Put32(file, 40, 4);
  Put32(file, w, 4);
  Put32(file, h, 4);
  Put32(file, 1, 2);
  Put32(file, 24, 2);
  for (int i = 0; i < 6; ++i) Put32(file, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colour(x, y);
      file.push_back(static_cast<char>(c & 0xFF));
      file.push_back(static_cast<char>((c >> 8) & 0xFF));
      file.push_back(static_cast<char>((c >> 16) & 0xFF));
    }
  }
  return file;
}

// Like a photo: a value that changes from pixel to pixel, never the mask colour (white).
uint32_t Photo(int x, int y) {
  const uint32_t v = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u);
  return (v & 0x7F7F7F) | 0x101010;
}

bool Prepare() {
  const fs::path folder = fs::temp_directory_path() / "tsumugi_bench_motion";
  fs::create_directories(folder);
  if (!platform::SetGameFolder(folder.string())) return false;
  const bool ok =
      platform::WriteGameFileBytes("bg.bmp", Bitmap(Photo)) &&
      // The person over a third of the screen, the foreground along the bottom, a sign at the
      // top; white (the mask colour) elsewhere.
      platform::WriteGameFileBytes("person.bmp", Bitmap([](int x, int y) {
                                     return x >= 220 && x < 420 && y >= 60 ? Photo(x, y)
                                                                           : 0xFFFFFFu;
                                   })) &&
      platform::WriteGameFileBytes(
          "leaves.bmp", Bitmap([](int x, int y) { return y >= 400 ? Photo(x, y) : 0xFFFFFFu; })) &&
      platform::WriteGameFileBytes("sign.bmp", Bitmap([](int x, int y) {
                                     return x >= 460 && y < 80 ? Photo(x, y) : 0xFFFFFFu;
                                   })) &&
      // A mask: the left half uncovered, a grey band shown as it is, the rest black.
      platform::WriteGameFileBytes("mask.bmp", Bitmap([](int x, int y) {
                                     return x < 320 ? 0xFFFFFFu : y < 60 ? 0x808080u : 0u;
                                   })) &&
      // The scroll pictures: a photo, and one with the mask colour over its upper half.
      platform::WriteGameFileBytes("wide.bmp", Bitmap(Photo, 1280, 960)) &&
      platform::WriteGameFileBytes(
          "wide_top.bmp",
          Bitmap([](int x, int y) { return y >= 480 ? Photo(x, y) : 0xFFFFFFu; }, 1280, 960));
  platform::InvalidateListingCache();
  return ok;
}

void Run(const std::vector<std::string>& lines) {
  ClearScenarioText();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i].c_str());
  }
  g.LineCount = static_cast<int>(lines.size()) + 2;
  g.CurrentLine = 0;
  while (g.CurrentLine < static_cast<int>(lines.size())) {
    ExecuteLine();
    g.CurrentLine += 1;
  }
}

// The still scene: the background alone, or all four main layers.
void SetUpScene(int layers) {
  DropNewPictures();
  StopAllScrolls();
  ResetEngineState();
  std::snprintf(g.bm_kaku, sizeof g.bm_kaku, ".bmp");
  std::snprintf(g.jp_kaku, sizeof g.jp_kaku, ".jpg");
  Run({u8"＃絵"_sj, "bg"});
  if (layers == 4) Run({u8"＃人物"_sj, "person", u8"＃前景"_sj, "leaves", u8"＃最前景"_sj, "sign"});
  // The still scene of the scrolls: their layers shown with what their windows leave there.
  if (layers == 3) Run({u8"＃人物"_sj, "leaves", u8"＃前景"_sj, "leaves"});
}

enum Kind { kStill, kFade, kOverlap, kWipe, kWipeNewMask, kScroll };

// One transition running over the scene, in the middle of its steps.
void Start(Kind kind, int layers) {
  SetUpScene(layers);
  const std::string keep = u8"そのまま"_sj;
  const std::vector<std::string> four = {"bg", layers == 4 ? "person" : keep,
                                         layers == 4 ? "leaves" : keep,
                                         layers == 4 ? "sign" : keep};
  switch (kind) {
    case kStill:
      break;
    case kFade:
      Run({u8"＃フェードアウト"_sj});
      g.fade_para = 2;
      break;
    case kOverlap:
      Run({u8"＃全オーバーラップ"_sj, four[0], four[1], four[2], four[3]});
      g.fade_para = 2;
      break;
    case kWipe:
    case kWipeNewMask:
      Run({u8"＃ワイプパターン"_sj, "mask", "mask", "", u8"＃ワイプ"_sj, four[0], four[1], four[2],
           four[3]});
      g.wipu_NO = 1;
      break;
    case kScroll:
      // Each window near the picture's corner, so that it wraps on both axes: four copies.
      Run({u8"＃絵スクロール"_sj, "wide", "-7", "-5"});
      if (layers == 3) {
        Run({u8"＃人物スクロール"_sj, "wide_top", "9", "-3", u8"＃前景スクロール"_sj, "wide_top",
             "-4", "6"});
      }
      g.scr1_x = g.scr2_x = g.scr3_x = 1000;
      g.scr1_y = g.scr2_y = g.scr3_y = 700;
      break;
  }
}

void Frame(Kind kind) {
  // A new step every frame: the mask is loaded each time.
  if (kind == kWipeNewMask) g.wipu_NO = g.wipu_NO == 1 ? 2 : 1;
  // The windows step each frame and go back near the corner, where they wrap on both axes.
  if (kind == kScroll) {
    ScrollSteps();
    g.scr1_x = g.scr2_x = g.scr3_x = 1000;
    g.scr1_y = g.scr2_y = g.scr3_y = 700;
  }
  ComposeFrame(0);
  benchmark::DoNotOptimize(BackBuffer().Pixels());
  benchmark::ClobberMemory();
}

void BM_Frame(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const int layers = static_cast<int>(state.range(1));
  Start(kind, layers);
  for (auto _ : state) Frame(kind);
}

void Args(benchmark::internal::Benchmark* b) {
  for (int kind : {kStill, kFade, kOverlap, kWipe, kWipeNewMask}) {
    for (int layers : {1, 4}) b->Args({kind, layers});
  }
  for (int layers : {1, 3}) b->Args({kScroll, layers});
}
BENCHMARK(BM_Frame)->Apply(Args)->Unit(benchmark::kMicrosecond);

std::vector<uint16_t> sFrom(640 * 480, 0x1234);
std::vector<uint16_t> sTo(640 * 480);

void Memcpy() {
  std::memcpy(sTo.data(), sFrom.data(), sFrom.size() * sizeof(uint16_t));
  benchmark::DoNotOptimize(sTo.data());
  benchmark::ClobberMemory();
}

void BM_MemcpyOneFrame(benchmark::State& state) {
  for (auto _ : state) Memcpy();
}
BENCHMARK(BM_MemcpyOneFrame)->Unit(benchmark::kMicrosecond);

// Microseconds per call, the best of several runs of many calls.
template <typename F>
double PerCall(F f) {
  double best = 1e18;
  for (int run = 0; run < 7; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) f();
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count() / 200);
  }
  return best;
}

}  // namespace
}  // namespace tsumugi

int main(int argc, char** argv) {
  using namespace tsumugi;
  if (!Prepare() || !CreateBackBuffer() || !CreateLayerSurfaces()) {
    std::fprintf(stderr, "bench_motion: could not set up the pictures or the surfaces\n");
    return 1;
  }
  ApplyColorKeys(255, 255, 255);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  const double m = PerCall(Memcpy);
  std::printf("\nM (memcpy of a frame) = %.1f us\n", m);
  std::printf("%-28s %9s %9s %11s %9s\n", "per frame", "us", "C us", "(t - C)/M", "bar M");
  struct Row {
    const char* what;
    Kind kind;
    int layers;
    double bar;  // full-frame passes allowed beyond C, in M
  };
  const Row rows[] = {
      {"fade, 4 layers", kFade, 4, 1.3},
      {"overlap, 1 layer", kOverlap, 1, 1.3 * 3},
      {"overlap, 4 layers", kOverlap, 4, 1.3 * 6},
      {"wipe, 1 layer", kWipe, 1, 1.3 * 4},
      {"wipe, 4 layers", kWipe, 4, 1.3 * 7},
      {"wipe, 1 layer, mask loaded", kWipeNewMask, 1, 0},
      {"scroll, 1 layer", kScroll, 1, 1.3},
      {"scroll, 3 layers", kScroll, 3, 1.3 * 3},
  };
  int status = 0;
  for (const Row& r : rows) {
    Start(kStill, r.layers);
    const double c = PerCall([] { Frame(kStill); });
    Start(r.kind, r.layers);
    const Kind kind = r.kind;
    const double t = PerCall([kind] { Frame(kind); });
    const double cost = (t - c) / m;
    if (r.bar > 0) {
      std::printf("%-28s %9.1f %9.1f %11.2f %9.1f%s\n", r.what, t, c, cost, r.bar,
                  cost <= r.bar ? "" : "  over the bar");
    } else {
      std::printf("%-28s %9.1f %9.1f %11.2f %9s\n", r.what, t, c, cost, "-");
    }
  }
  DropNewPictures();
  StopAllScrolls();
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
  return status;
}
