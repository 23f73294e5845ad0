// Time per frame of the variable display redrawn at every frame: 20 lines, each with an
// embedded value and a string, drawn with FreeType into ParaHyo (its font made anew, as every
// redraw does) and composed over a photo-like background on a darkened box. The reference is
// ComposeFrame of the same frame with the display already drawn, in the same run; the ratio of
// the two is what a game pays that changes a shown value at every frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/variable_store.h"
#include "gfx/composition.h"
#include "host/engine_lifecycle.h"
#include "platform/freetype/freetype_text.h"
#include "platform/null/null_window.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/photo_layer.h"
namespace tsumugi {
namespace {

platform::FreeTypeTextRenderer sText;
platform::NullWindow sWindow;

using bench::PaintPhoto;

void SetUpDisplay() {
  platform::Plat().text = &sText;
  platform::Plat().window = &sWindow;
  ResetAll();
  CreateBackBuffer();
  CreateLayerSurfaces();
  ApplyColorKeys(255, 255, 255);
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    Layer(static_cast<LayerSurface>(i)).FillAll(RgbToPixel(255, 255, 255));
  }
  PaintPhoto(LayerSurface::Haikei);
  AppendNumericVariable(u8"ＨＰ"_sj);
  SetNumericValue(FindNumericVariable(u8"ＨＰ"_sj), 12345);
  AppendStringVariable(u8"名前"_sj);
  SetStringValue(FindStringVariable(u8"名前"_sj), u8"山田太郎"_sj);
  for (int i = 0; i < 20; ++i) {
    std::snprintf(g.hen_hyou[i], sizeof g.hen_hyou[i], "%s%d %s", u8"体力"_sj, i,
                  u8"＃（ＨＰ）＃ ”（名前）”"_sj);
  }
  g.hen_hyou_Max = 20;
  g.hyo_hai = 1;
  g.hyo_para = 1;
  g.hyo_hantou = 1;
  g.hen_henkou = 1;
  ComposeFrame(0);
}

void BM_DisplayRedrawnAndComposeFrame(benchmark::State& state) {
  SetUpDisplay();
  for (auto _ : state) {
    g.hen_henkou = 1;
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  ReleaseAll();
}
BENCHMARK(BM_DisplayRedrawnAndComposeFrame)->Unit(benchmark::kMicrosecond);

void BM_ComposeFrameAlone(benchmark::State& state) {
  SetUpDisplay();
  // The display was drawn: its box is as wide as the widest line and its border.
  if (g.hen_haba_Max <= 2 * g.hen_yohaku) state.SkipWithError("the display was not drawn");
  for (auto _ : state) {
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  ReleaseAll();
}
BENCHMARK(BM_ComposeFrameAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi

BENCHMARK_MAIN();
