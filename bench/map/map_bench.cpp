// Time per frame of map mode over a full scene (background, person, foreground, front-most
// picture, dialogue window): the hero and 24 walkers (32x48 pictures, four sets of four frames
// each) on an open colour map, the map tick, an animation tick of their steps and the
// composition with the characters drawn; against ComposeFrame of the same scene without
// characters. The goal is at most 20 % more.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "base/back_buffer.h"
#include "base/frame_hooks.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/random.h"
#include "gfx/composition.h"
#include "map/map_pictures.h"
#include "map/map_walk.h"
#include "state/engine_state.h"
#include "support/photo_layer.h"

namespace tsumugi {
namespace {

void SetUpScene() {
  ResetEngineState();
  CreateBackBuffer();
  CreateLayerSurfaces();
  ApplyColorKeys(255, 255, 255);
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    Layer(static_cast<LayerSurface>(i)).FillAll(RgbToPixel(255, 255, 255));
  }
  bench::PaintPhoto(LayerSurface::Haikei);
  // The usual stack of the frame benchmark: a person, a foreground along the bottom, a sign
  // at the top, two lines of text in the dialogue window with its frame.
  FillRect(Layer(LayerSurface::CharData), 220, 60, 200, 420, 200, 72, 88);
  FillRect(Layer(LayerSurface::Zenkei), 0, 400, 640, 80, 24, 120, 24);
  FillRect(Layer(LayerSurface::GamenBun), 460, 12, 168, 64, 232, 200, 40);
  for (int i = 0; i < 22; ++i) {
    FillRect(Layer(LayerSurface::Moji), 10 + i * 26, 12, 20, 20, 247, 247, 247);
    FillRect(Layer(LayerSurface::Moji), 10 + i * 26, 44, 20, 20, 247, 247, 247);
  }
  FillRect(Layer(LayerSurface::MojiBack), 18, 358, 604, 2, 160, 120, 40);
  FillRect(Layer(LayerSurface::MojiBack), 18, 460, 604, 2, 160, 120, 40);
  g.hyo_hai = 1;
  g.hyo_char = 1;
  g.hyo_zen = 1;
  g.hyo_gamenBun = 1;
  g.hyo_moji = 1;
  SetMapCharacterDrawer(DrawMapCharacters);
  SeedRandom(1);
}

// A 32x48 frame: a body with a transparent margin.
std::unique_ptr<platform::Surface> Frame(int c, int f) {
  auto s = platform::CreateSurface(32, 48);
  s->FillAll(RgbToPixel(255, 255, 255));
  FillRect(*s, 4, 2 + f, 24, 44, 40 + c * 8, 120, 200 - c * 4);
  return s;
}

void AddWalkers() {
  g.map_f = 1;
  g.map_mode_f = 1;
  BuildMapColorSets();
  for (int c = 0; c < kMapCharacters; ++c) {
    for (int s = 0; s < kMapSets; ++s) {
      for (int f = 0; f < 4; ++f) {
        SetCharacterPicture(c, s, f, Frame(c, f));
        g.map_chara_W[FrameIndex(c, s, f)] = 32;
        g.map_chara_H[FrameIndex(c, s, f)] = 48;
      }
      g.map_char_ani_max[4 * c + s] = 4;
      g.houkou_sur_NO[4 * c + s] = s;
    }
    g.hyo_map_char_f[c] = 1;
    g.map_C_hex_X[c] = 40 + (c % 5) * 120;
    g.map_C_hex_Y[c] = 30 + (c / 5) * 80;
    g.map_C_hex_W[c] = 32;
    g.map_C_hex_H[c] = 48;
    g.map_C_idou[c] = 16;
    g.map_char_ugoki[c] = c == 0 ? 0 : 1 + c % 3;
  }
}

void TearDownScene() {
  ReleaseMapCharacters();
  SetMapCharacterDrawer(nullptr);
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
}

void BM_ComposeFrameAlone(benchmark::State& state) {
  SetUpScene();
  for (auto _ : state) {
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  TearDownScene();
}
BENCHMARK(BM_ComposeFrameAlone)->Unit(benchmark::kMicrosecond);

void BM_MapFrameWith25Characters(benchmark::State& state) {
  SetUpScene();
  AddWalkers();
  int tick = 0;
  for (auto _ : state) {
    // The hero walks to and fro; the others choose their own ways.
    if (g.map_char_ani_f[0] == 0) {
      g.map_X_add[0] = (tick / 8) % 2 == 0 ? 1 : -1;
      g.map_C_houkou[0] = g.map_X_add[0] > 0 ? 3 : 1;
    }
    MapTick();
    MapAnimationTick();
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
    ++tick;
  }
  state.SetItemsProcessed(state.iterations());
  TearDownScene();
}
BENCHMARK(BM_MapFrameWith25Characters)->Unit(benchmark::kMicrosecond);

// The two parts of the map frame's cost apart: the drawing of the 25 characters, and the
// map tick with an animation tick of the steps.
void BM_DrawMapCharacters(benchmark::State& state) {
  SetUpScene();
  AddWalkers();
  for (auto _ : state) {
    DrawMapCharacters(BackBuffer());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  TearDownScene();
}
BENCHMARK(BM_DrawMapCharacters)->Unit(benchmark::kMicrosecond);

void BM_MapTicks(benchmark::State& state) {
  SetUpScene();
  AddWalkers();
  for (auto _ : state) {
    MapTick();
    MapAnimationTick();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  TearDownScene();
}
BENCHMARK(BM_MapTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi

BENCHMARK_MAIN();
