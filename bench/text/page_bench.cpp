// Time of one page of dialogue: four lines of 30 full-width characters at 18 and a line with a
// segment at 80 drawn onto the dialogue layer by DrawTextLine (the segment's style change
// makes its font again, as in a game), then ComposeFrame over a photo-like background. The
// reference is ComposeFrame of the same frame alone, in the same run; the difference is what
// the page costs. The goal is a page under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/back_buffer.h"
#include "base/dialogue_frame.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "gfx/composition.h"
#include "host/engine_lifecycle.h"
#include "platform/freetype/freetype_text.h"
#include "platform/null/null_window.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/photo_layer.h"
#include "text/dialogue.h"
#include "text/text_style.h"
namespace tsumugi {
namespace {

platform::FreeTypeTextRenderer sText;
platform::NullWindow sWindow;

using bench::PaintPhoto;

void Put(int n, const std::string& text) {
  std::snprintf(ScenarioText[n], kScenarioSlotSize, "%s", text.c_str());
}

// Lines 1 to 4: 30 different full-width characters each; line 5 a short text, a ＃文字…追加
// line at 80 and its segment.
void SetUpPage() {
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
  const std::string kana = u8"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"_sj;
  const std::string kanji = u8"春夏秋冬東西南北上下左右前後内外山川海空雨雪風花鳥月星光影夢"_sj;
  const std::string katakana = u8"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"_sj;
  const std::string mixed = u8"今日は良い天気ですね。明日も晴れるといいのですが、どうでしょう"_sj;
  Put(0, u8"＃セリフ"_sj);
  Put(1, kana);
  Put(2, kanji);
  Put(3, katakana);
  Put(4, mixed.substr(0, 60));
  Put(5, u8"そして"_sj);
  Put(6, u8"＃文字　極大　赤　追加"_sj);
  Put(7, u8"大"_sj);
  Put(8, "");
  g.LineCount = 10;
  g.serifu_H = 240;
  g.hyo_hai = 1;
  g.hyo_moji = 1;
  g.moji_s = 1;
}

void DrawPage() {
  ApplyTextStyle(ScenarioLine(0));
  g.moji_gyo = 0;
  g.moji_y_mae = 0;
  for (g.CurrentLine = 1; g.CurrentLine <= 5; ++g.CurrentLine) {
    g.moji_gyo += 1;
    DrawTextLine();
  }
}

// Pixels of the dialogue layer that are not its white key: the page was drawn.
int InkedPixels() {
  const platform::Surface& moji = Layer(LayerSurface::Moji);
  int inked = 0;
  for (int y = 0; y < moji.Height(); ++y) {
    for (int x = 0; x < moji.Width(); ++x) inked += moji.Row(y)[x] != RgbToPixel(255, 255, 255);
  }
  return inked;
}

void BM_PageAndComposeFrame(benchmark::State& state) {
  SetUpPage();
  for (auto _ : state) {
    DrawPage();
    ComposeFrame(0);
    benchmark::DoNotOptimize(BackBuffer().Pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  ReleaseAll();
}
BENCHMARK(BM_PageAndComposeFrame)->Unit(benchmark::kMicrosecond);

void BM_ComposeFrameAlone(benchmark::State& state) {
  SetUpPage();
  DrawPage();
  state.counters["inked_pixels"] = InkedPixels();
  if (g.moji_y_mae != 4 * 20 + 82) state.SkipWithError("the page was not laid out");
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
