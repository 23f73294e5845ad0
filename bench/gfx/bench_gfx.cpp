// Picture speed: a keyed copy of ten full-screen layers (photo-like pictures with cut-outs,
// outlines, thin frames, alternating keys) into the back buffer against memcpy of the same
// bytes, and per frame the layer blend (levels 16 and 31), darkening and lightening (levels 1-3,
// full screen and 600x100) and the frame mix (steps 1-3) against memcpy of the bytes each one
// touches. Prints the Google Benchmark table, then the best-of times and their ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/pixels.h"
#include "gfx/blends.h"
#include "platform/keyed_copy.h"
#include "platform/surface.h"

namespace {

using namespace tsumugi;
using platform::Surface;

constexpr int kW = 640;
constexpr int kH = 480;

uint16_t Key() { return MaskPixel(); }

// A smooth picture with grain, as a photograph has: no pixel equals the key.
void Photo(Surface& s, std::mt19937& rng, double phase) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int r = static_cast<int>(127 + 100 * std::sin(x * 0.013 + phase) + rng() % 16);
      const int g = static_cast<int>(127 + 100 * std::cos(y * 0.017 + phase) + rng() % 16);
      const int b = static_cast<int>(127 + 60 * std::sin((x + y) * 0.007) + rng() % 16);
      uint16_t p = RgbToPixel(r, g, b);
      if (p == Key()) p ^= 1;
      s.Row(y)[x] = p;
    }
  }
}

// A photo-like figure in an ellipse, the key around it (a person or foreground picture).
void CutOut(Surface& s, std::mt19937& rng, double phase) {
  Photo(s, rng, phase);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double dx = (x - 320) / 200.0;
      const double dy = (y - 260) / 230.0;
      if (dx * dx + dy * dy > 1) s.Row(y)[x] = Key();
    }
  }
}

// Outlines: the key with thin diagonal and circular strokes.
void Outlines(Surface& s, int spacing) {
  s.FillAll(Key());
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int d = static_cast<int>(std::hypot(x - 320, y - 240));
      if ((x + y) % spacing < 2 || d % spacing == 0) s.Row(y)[x] = RgbToPixel(20, 20, 40);
    }
  }
}

// A thin frame around the edge and a few boxes, the key inside.
void Frames(Surface& s, int border) {
  s.FillAll(Key());
  const uint16_t ink = RgbToPixel(200, 180, 90);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool edge = x < border || y < border || x >= kW - border || y >= kH - border;
      const bool box = (y > 330 && y < 470 && (x == 10 || x == 629 || y == 331 || y == 469));
      if (edge || box) s.Row(y)[x] = ink;
    }
  }
}

// Every other pixel the key, shifted by one on each row.
void Alternating(Surface& s) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x)
      s.Row(y)[x] = (x + y) % 2 ? Key() : RgbToPixel(x % 256, y % 256, 9);
  }
}

std::vector<Surface>& Layers() {
  static std::vector<Surface> layers = [] {
    std::mt19937 rng(1);
    std::vector<Surface> v(10, Surface(kW, kH));
    Photo(v[0], rng, 0.0);
    CutOut(v[1], rng, 1.0);
    CutOut(v[2], rng, 2.0);
    Outlines(v[3], 16);
    Outlines(v[4], 24);
    Frames(v[5], 3);
    Frames(v[6], 12);
    Frames(v[7], 1);
    Alternating(v[8]);
    Alternating(v[9]);
    for (Surface& s : v) s.SetColorKey(Key());
    return v;
  }();
  return layers;
}

Surface& Frame() {
  static Surface frame = [] {
    Surface s(kW, kH);
    std::mt19937 rng(2);
    Photo(s, rng, 3.0);
    return s;
  }();
  return frame;
}

void KeyedTen() {
  Surface& back = BackBuffer();
  for (const Surface& layer : Layers()) {
    platform::CopySurface(back, 0, 0, layer, platform::Rect{0, 0, kW, kH}, true);
  }
}

void MemcpyTen() {
  Surface& back = BackBuffer();
  for (const Surface& layer : Layers()) {
    std::memcpy(back.Pixels(), layer.Pixels(), static_cast<size_t>(kW) * kH * 2);
  }
  benchmark::ClobberMemory();
}

// memcpy of the bytes of a rectangle, row by row, as the rectangle operations touch them.
void MemcpyRect(int w, int h) {
  Surface& back = BackBuffer();
  const Surface& from = Frame();
  for (int y = 0; y < h; ++y) std::memcpy(back.Row(y), from.Row(y), static_cast<size_t>(w) * 2);
  benchmark::ClobberMemory();
}

// Puts the photo-like frame back into the back buffer: repeated darkening would otherwise
// run on a black screen, which is not what a frame holds.
void Restore() {
  std::memcpy(BackBuffer().Pixels(), Frame().Pixels(), static_cast<size_t>(kW) * kH * 2);
}

struct Case {
  std::string name;
  std::function<void()> run;
  std::function<void()> reference;
  bool restore;  // the back buffer is put back before each run
};

std::vector<Case>& Cases() {
  static std::vector<Case> cases = [] {
    std::vector<Case> v;
    v.push_back({"keyed copy, 10 layers", KeyedTen, MemcpyTen, false});
    // Each version of the row loop this machine runs, on the same layers.
    for (const platform::KeyedRowKernel& kernel : platform::KeyedRowKernels()) {
      const auto copy = kernel.copy;
      v.push_back({std::string("  row loop ") + kernel.name,
                   [copy] {
                     for (const Surface& layer : Layers()) {
                       copy(BackBuffer().Pixels(), layer.Pixels(), kW * kH, Key());
                     }
                   },
                   MemcpyTen, false});
    }
    for (const int a : {50, 97}) {
      v.push_back(
          {"BlendLayer a=" + std::to_string(a) + " (k " + std::to_string(OpacityLevel(a)) + ")",
           [a] { BlendLayer(BackBuffer(), Layers()[1], a); }, [] { MemcpyRect(kW, kH); }, true});
    }
    for (const bool lighten : {false, true}) {
      for (const auto& [w, h] : {std::pair{kW, kH}, std::pair{600, 100}}) {
        for (int t = 1; t <= 3; ++t) {
          std::string name = std::string(lighten ? "LightenRect" : "DarkenRect") +
                             " t=" + std::to_string(t) + " " + std::to_string(w) + "x" +
                             std::to_string(h);
          const int ww = w;
          const int hh = h;
          v.push_back({name,
                       [lighten, ww, hh, t] {
                         if (lighten) {
                           LightenRect(BackBuffer(), 0, 0, ww, hh, t);
                         } else {
                           DarkenRect(BackBuffer(), 0, 0, ww, hh, t);
                         }
                       },
                       [ww, hh] { MemcpyRect(ww, hh); }, true});
        }
      }
    }
    for (int t = 1; t <= 3; ++t) {
      v.push_back({"MixFrames t=" + std::to_string(t), [t] { MixFrames(Frame(), Layers()[0], t); },
                   [] { MemcpyRect(kW, kH); }, false});
    }
    return v;
  }();
  return cases;
}

void Prepare() {
  CreateBackBuffer();
  Frame();
  Layers();
}

void BM_Case(benchmark::State& state) {
  const Case& c = Cases()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    if (c.restore) {
      state.PauseTiming();
      Restore();
      state.ResumeTiming();
    }
    c.run();
    benchmark::ClobberMemory();
  }
  state.SetLabel(c.name);
}

void BM_Reference(benchmark::State& state) {
  const Case& c = Cases()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) c.reference();
  state.SetLabel("memcpy for " + c.name);
}

void Register() {
  const int n = static_cast<int>(Cases().size());
  benchmark::RegisterBenchmark("BM_Case", BM_Case)
      ->DenseRange(0, n - 1)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Reference", BM_Reference)
      ->DenseRange(0, n - 1)
      ->Unit(benchmark::kMicrosecond);
}

double Seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The best of many single runs of the case and of its reference, taken in turn so that both see
// the same state of the machine.
void BestOf(const Case& c, double& ours, double& reference) {
  constexpr int kRounds = 200;
  ours = 1e9;
  reference = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    if (c.restore) Restore();
    ours = std::min(ours, Seconds(c.run));
    if (c.restore) Restore();
    reference = std::min(reference, Seconds(c.reference));
  }
}

}  // namespace

int main(int argc, char** argv) {
  Prepare();
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%-34s %12s %12s %7s\n", "per frame (best of 200, one core)", "ours us",
              "memcpy us", "ratio");
  for (const Case& c : Cases()) {
    double ours = 0;
    double ref = 0;
    BestOf(c, ours, ref);
    std::printf("%-34s %12.1f %12.1f %7.2f\n", c.name.c_str(), ours * 1e6, ref * 1e6, ours / ref);
  }
  return 0;
}
