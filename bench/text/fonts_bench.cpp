// The fonts' speed, each beside its reference in the same run: TextOut of a line whose glyphs
// are cached against FreeType loading and rendering those glyphs (what an uncached draw costs),
// and the font recreation of a text style change (the dialogue font made anew at another size)
// against opening a fresh FreeType face at that size. Prints the Google Benchmark table, then
// the best-of rates and their ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "host/engine_lifecycle.h"
#include "platform/freetype/cp932_text.h"
#include "platform/freetype/freetype_text.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "text/fonts.h"

namespace tsumugi {
namespace {

constexpr const char* kFace = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// A line of 30 full-width characters at 18 pixels, as a full dialogue line.
const char* Line() {
  return u8"今日は良い天気ですね。散歩に行きましょうか、それとも家で本を読む"_sj;
}
int LineGlyphs() { return static_cast<int>(platform::DecodeCp932(Line()).size()); }

platform::FreeTypeTextRenderer& Renderer() {
  static platform::FreeTypeTextRenderer renderer;
  return renderer;
}

void Install() {
  static bool done = [] {
    platform::Plat().text = &Renderer();
    ResetAll();
    std::snprintf(g.Font_name, sizeof g.Font_name, "%s", u8"ＭＳ Ｐゴシック"_sj);
    return true;
  }();
  (void)done;
}

platform::Surface& Target() {
  static platform::Surface surface(640, 240);
  return surface;
}

void DrawCached() {
  platform::TextStyle style;
  style.r = style.g = style.b = 247;
  Renderer().TextOut(Target(), 10, 10, Line(), DialogueFont(), style);
}

// FreeType's own work for the same glyphs: load, hint and render each in monochrome.
struct RawFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  RawFace() {
    FT_Init_FreeType(&library);
    FT_New_Face(library, kFace, 0, &face);
    FT_Set_Pixel_Sizes(face, 0, 18);
  }
  ~RawFace() {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
};

RawFace& Raw() {
  static RawFace raw;
  return raw;
}

void RenderWithFreeType() {
  static const std::u32string text = platform::DecodeCp932(Line());
  for (char32_t c : text) {
    FT_Load_Glyph(Raw().face, FT_Get_Char_Index(Raw().face, c), FT_LOAD_TARGET_MONO);
    FT_Render_Glyph(Raw().face->glyph, FT_RENDER_MODE_MONO);
    benchmark::DoNotOptimize(Raw().face->glyph->bitmap.buffer);
  }
}

// A style change: the size goes between 18 and 38 and the dialogue font is made anew.
void RecreateFont() {
  static int flip = 0;
  g.moji_size = (flip ^= 1) ? 38 : 18;
  RecreateDialogueFont();
  benchmark::DoNotOptimize(DialogueFont());
}

void OpenFreshFace() {
  static int flip = 0;
  FT_Face face = nullptr;
  FT_New_Face(Raw().library, kFace, 0, &face);
  FT_Set_Pixel_Sizes(face, 0, (flip ^= 1) ? 38 : 18);
  benchmark::DoNotOptimize(face);
  FT_Done_Face(face);
}

void BM_TextOutCached(benchmark::State& state) {
  Install();
  DrawCached();
  for (auto _ : state) DrawCached();
  state.SetItemsProcessed(state.iterations() * LineGlyphs());
}
BENCHMARK(BM_TextOutCached);

void BM_FreeTypeRender(benchmark::State& state) {
  for (auto _ : state) RenderWithFreeType();
  state.SetItemsProcessed(state.iterations() * LineGlyphs());
}
BENCHMARK(BM_FreeTypeRender);

void BM_RecreateDialogueFont(benchmark::State& state) {
  Install();
  for (auto _ : state) RecreateFont();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecreateDialogueFont);

void BM_FreshFace(benchmark::State& state) {
  for (auto _ : state) OpenFreshFace();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FreshFace);

double Seconds(const std::function<void()>& f, int repeats) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / repeats;
}

// The best of many rounds of each pair, taken in turn so that both see the same machine.
void Ratio(const char* name, const char* unit, double itemsPerCall,
           const std::function<void()>& ours, const std::function<void()>& reference) {
  double best = 1e9;
  double bestReference = 1e9;
  for (int round = 0; round < 50; ++round) {
    best = std::min(best, Seconds(ours, 20));
    bestReference = std::min(bestReference, Seconds(reference, 20));
  }
  std::printf("%-40s %14.0f %14.0f %8.1f\n", name, itemsPerCall / best,
              itemsPerCall / bestReference, bestReference / best);
  (void)unit;
}

}  // namespace
}  // namespace tsumugi

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  using namespace tsumugi;
  Install();
  std::printf("\n%-40s %14s %14s %8s\n", "per second (best of 50 rounds)", "ours", "reference",
              "ratio");
  Ratio("glyphs: cached TextOut / FreeType", "glyphs", LineGlyphs(), DrawCached,
        RenderWithFreeType);
  Ratio("fonts: style recreation / fresh face", "fonts", 1, RecreateFont, OpenFreshFace);
  ReleaseAll();
  return 0;
}
