// Time per frame of ComposeFrame with the usual stack: background, person, foreground and
// front-most pictures, the dialogue window on its darkened background (level 2) with text and
// frame, and the click mark; then the same with the person translucent. The reference is a
// plain copy of one frame's bytes (memcpy), measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "gfx/composition.h"
#include "state/engine_state.h"
#include "support/photo_layer.h"
namespace tsumugi {
namespace {

void Paint(LayerSurface layer, int x, int y, int w, int h, int r, int g, int b) {
  FillRect(Layer(layer), x, y, w, h, r, g, b);
}

using bench::PaintPhoto;

void SetUpUsualStack() {
  ResetEngineState();
  CreateBackBuffer();
  CreateLayerSurfaces();
  ApplyColorKeys(255, 255, 255);
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    Layer(static_cast<LayerSurface>(i)).FillAll(RgbToPixel(255, 255, 255));
  }
  PaintPhoto(LayerSurface::Haikei);
  // A person over a third of the screen, a foreground along the bottom, a sign at the top.
  Paint(LayerSurface::CharData, 220, 60, 200, 420, 200, 72, 88);
  Paint(LayerSurface::CharData, 260, 20, 120, 60, 240, 208, 176);
  Paint(LayerSurface::Zenkei, 0, 400, 640, 80, 24, 120, 24);
  Paint(LayerSurface::GamenBun, 460, 12, 168, 64, 232, 200, 40);
  // Two lines of text strokes in the default text colour, a frame of thin lines, a click mark.
  for (int i = 0; i < 22; ++i) {
    Paint(LayerSurface::Moji, 10 + i * 26, 12, 20, 20, 247, 247, 247);
    Paint(LayerSurface::Moji, 10 + i * 26, 44, 20, 20, 247, 247, 247);
  }
  Paint(LayerSurface::MojiBack, 18, 358, 604, 2, 160, 120, 40);
  Paint(LayerSurface::MojiBack, 18, 460, 604, 2, 160, 120, 40);
  Paint(LayerSurface::MojiBack, 18, 358, 2, 104, 160, 120, 40);
  Paint(LayerSurface::MojiBack, 620, 358, 2, 104, 160, 120, 40);
  Paint(LayerSurface::KleStrip, 20, 20, 40, 40, 248, 160, 0);

  g.hyo_hai = 1;
  g.hyo_char = 1;
  g.hyo_zen = 1;
  g.hyo_gamenBun = 1;
  g.hyo_moji = 1;  // serifu_han_s 1, black, level 2: the darkened dialogue background
  g.hyo_Kle_M = 1;
  g.Kle_M_NO = 1;
}

void BM_ComposeFrameUsualStack(benchmark::State& state) {
  SetUpUsualStack();
  for (auto _ : state) {
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
}
BENCHMARK(BM_ComposeFrameUsualStack)->Unit(benchmark::kMicrosecond);

void BM_ComposeFrameTranslucentPerson(benchmark::State& state) {
  SetUpUsualStack();
  g.Arufa02_F = 1;
  g.Arufa02 = 50;
  for (auto _ : state) {
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
}
BENCHMARK(BM_ComposeFrameTranslucentPerson)->Unit(benchmark::kMicrosecond);

// The reference: one 640x480 frame of 16-bit pixels copied with memcpy.
void BM_MemcpyOneFrame(benchmark::State& state) {
  std::vector<uint16_t> from(640 * 480, 0x1234);
  std::vector<uint16_t> to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemcpyOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi

BENCHMARK_MAIN();
