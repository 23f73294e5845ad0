// The cost of the choice window against ComposeFrame alone over a photo-like background with
// the dialogue window: the frame composed with a 27-option window open (three columns, the
// highlight on), and a pointer move over the window, which is a hit test and draws nothing
// (the next frame shows the new highlight). Each reports its time as a share of ComposeFrame
// alone, measured in the same run ("of_compose").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/back_buffer.h"
#include "base/dialogue_frame.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "choice/choice_window.h"
#include "dispatch/interpreter.h"
#include "gfx/composition.h"
#include "host/engine_lifecycle.h"
#include "host/window_proc.h"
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

void SetUpFrame() {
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
  DrawDefaultFrame();
  DrawDefaultChoiceBar();
  g.hyo_hai = 1;
  g.hyo_moji = 1;
}

// A choice of 27 options of eight full-width characters, opened as the interpreter does.
void OpenLargeChoice() {
  const std::string words = u8"春夏秋冬東西南北上下左右前後内外山川海空雨雪風花鳥月星"_sj;
  std::snprintf(ScenarioText[0], kScenarioSlotSize, "%s", u8"＃選択"_sj);
  for (int i = 0; i < 27; ++i) {
    std::string option;
    for (int k = 0; k < 8; ++k) option += words.substr(((i + k) % 27) * 2, 2);
    std::snprintf(ScenarioText[i + 1], kScenarioSlotSize, "%s", option.c_str());
  }
  ScenarioText[28][0] = '\0';
  g.LineCount = 30;
  g.CurrentLine = 0;
  ExecuteLine();
  g.result = 14;
}

// ComposeFrame alone on the same frame without the window, in microseconds a frame.
double ComposeAloneMicros() {
  const int sentaku = g.sentaku_s;
  g.sentaku_s = 0;
  constexpr int kFrames = 300;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) {
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  g.sentaku_s = sentaku;
  return spent.count() / kFrames;
}

void ReportShare(benchmark::State& state, double aloneMicros, double spentMicros) {
  if (state.iterations() == 0 || aloneMicros <= 0) return;
  state.counters["of_compose"] =
      spentMicros / static_cast<double>(state.iterations()) / aloneMicros;
}

void BM_ComposeFrameAlone(benchmark::State& state) {
  SetUpFrame();
  for (auto _ : state) {
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  ReleaseAll();
}
BENCHMARK(BM_ComposeFrameAlone)->Unit(benchmark::kMicrosecond);

void BM_ComposeFrameWith27Options(benchmark::State& state) {
  SetUpFrame();
  OpenLargeChoice();
  if (g.sentaku_s != 1 || g.sentaku_Max != 27) state.SkipWithError("the choice did not open");
  const double alone = ComposeAloneMicros();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  ReportShare(state, alone, spent.count());
  state.SetItemsProcessed(state.iterations());
  ReleaseAll();
}
BENCHMARK(BM_ComposeFrameWith27Options)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveOver27Options(benchmark::State& state) {
  SetUpFrame();
  OpenLargeChoice();
  const double alone = ComposeAloneMicros();
  platform::WindowMessage move;
  move.type = platform::MessageType::kMouseMove;
  int step = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    move.x = 100 + (step * 37) % 500;
    move.y = 200 + (step * 13) % 190;
    ++step;
    WindowProc(move);
    benchmark::DoNotOptimize(g.result);
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  ReportShare(state, alone, spent.count());
  state.SetItemsProcessed(state.iterations());
  ReleaseAll();
}
BENCHMARK(BM_PointerMoveOver27Options)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace tsumugi

BENCHMARK_MAIN();
