// Fuzz target of the dialogue and full-screen text: the input's lines (cut to the loader's
// line length) become the text of ＃セリフ or ＃文章 blocks, with or without the one-character
// reveal and in a window of any height, drawn through the FreeType renderer onto the real
// layers, over a string variable that embeds itself. Every run ends (a click answers each wait, the
// reveal is stepped to its end), no line of the table is left behind, and the state's text buffer
// stays terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/scenario_text.h"
#include "base/variable_store.h"
#include "dispatch/interpreter.h"
#include "host/animation_step.h"
#include "host/engine_lifecycle.h"
#include "host/window_proc.h"
#include "platform/freetype/freetype_text.h"
#include "platform/null/headless_message_boxes.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace {

using namespace tsumugi;

constexpr size_t kLineBytes = 94;
constexpr int kMaxLines = 120;

// The input's lines, each block of lines (up to an empty line) opened by the block command.
void PutLines(const uint8_t* data, size_t size, const char* block) {
  ClearScenarioText();
  int n = 0;
  bool open = false;
  std::string line;
  auto emit = [&](const std::string& text) {
    if (n < kMaxLines) std::snprintf(ScenarioText[n++], kScenarioSlotSize, "%s", text.c_str());
  };
  auto flush = [&]() {
    if (!open) emit(block);
    open = !line.empty();
    emit(line.substr(0, kLineBytes));
    line.clear();
  };
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      flush();
    } else if (c != '\0' && c != '\r') {
      line.push_back(c);
    }
  }
  flush();
  g.LineCount = n + 2;
  NormalizeLines();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::FreeTypeTextRenderer text;
  static platform::NullWindow window;
  static platform::VirtualClock clock(1);
  static platform::HeadlessMessageBoxes boxes(true, nullptr);
  static const bool ready = [] {
    platform::Plat().text = &text;
    platform::Plat().window = &window;
    platform::Plat().clock = &clock;
    platform::Plat().messageBoxes = &boxes;
    return CreateBackBuffer() && CreateLayerSurfaces();
  }();
  if (!ready || size < 2) return 0;
  ResetAll();
  ApplyColorKeys(255, 255, 255);
  // A string variable that embeds itself, and a number.
  AppendStringVariable(u8"Ｓ"_sj);
  SetStringValue(FindStringVariable(u8"Ｓ"_sj), u8"文字”（Ｓ）”"_sj);
  AppendNumericVariable(u8"Ｎ"_sj);

  const uint8_t flags = data[0];
  const int heights[] = {100, 240, 20, 0};
  g.serifu_H = heights[(flags >> 2) & 3];
  g.iti_moji_F = (flags >> 1) & 1;
  PutLines(data + 1, size - 1, (flags & 1) ? u8"＃文章"_sj : u8"＃セリフ　待ちオフ"_sj);

  // Each line either runs, waits for a click, or starts a reveal of at most 255 characters per
  // segment; far more steps than that mean a run that does not end.
  long steps = 0;
  const long limit = 4000L * kMaxLines;
  while (g.CurrentLine < g.LineCount) {
    if (++steps > limit) __builtin_trap();
    if (g.ErrorShowing == 1 || g.clk_mati == 1 || g.iti_kaiP_F == 1) {
      PlainClick();
    } else if (g.iti_moji_Hyou == 1) {
      AnimationStep();
    } else {
      ExecuteLine();
      if (g.iti_moji_tuikaF != 1) g.CurrentLine += 1;
    }
    if (g.CurrentLine < 0) __builtin_trap();
  }
  if (strnlen(g.iti_moji_moto, sizeof g.iti_moji_moto) >= sizeof g.iti_moji_moto) {
    __builtin_trap();
  }
  return 0;
}
