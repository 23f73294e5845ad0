// Fuzz target: any values in the choice window's fields of the engine state (position, sizes,
// margin, counts, columns, highlight), then pointer positions through the hit test and a
// composed frame with the window open: no crash, no overflow, no read outside a surface, and
// a hit is always one of the window's 27 places. Input: five bytes a field, its number and a
// little-endian value; the bytes left over are pointer coordinates, two bytes each.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/scenario_text.h"
#include "choice/choice_window.h"
#include "dispatch/interpreter.h"
#include "gfx/composition.h"
#include "host/engine_lifecycle.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/temp_folder.h"

namespace {

using tsumugi::EngineState;

int EngineState::*const kFields[] = {
    &EngineState::sentaku_x,
    &EngineState::sentaku_y,
    &EngineState::sentaku_h,
    &EngineState::sentaku_Max,
    &EngineState::sentaku_haba,
    &EngineState::sentaku_takasa,
    &EngineState::sentaku_yohaku,
    &EngineState::senta27_haba,
    &EngineState::senta27_sukima,
    &EngineState::senta27_retu,
    &EngineState::senntaku_fix_F,
    &EngineState::sentaku_haba_fix,
    &EngineState::sentaku_takasa_fix,
    &EngineState::sen_serifu_kenyou_F,
    &EngineState::result,
    &EngineState::serifu_X,
    &EngineState::serifu_Y,
    &EngineState::serifu_W,
    &EngineState::serifu_H,
    &EngineState::hyo_hantou,
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

bool SetUpOnce() {
  static tsumugi::test::TempFolder folder("fuzz_choice_window");
  static const bool ready = [] {
    using namespace tsumugi;
    return folder.Ok() && platform::SetGameFolder(folder.Path()) && CreateBackBuffer() &&
           CreateLayerSurfaces();
  }();
  return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!SetUpOnce()) return 0;
  using namespace tsumugi;
  ResetAll();
  ApplyColorKeys(255, 255, 255);
  DrawDefaultChoiceBar();
  // A real window first, so that SenText and SenBack hold one.
  ClearScenarioText();
  const char* lines[] = {u8"＃選択"_sj, "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
  for (size_t i = 0; i < std::size(lines); ++i) {
    std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i]);
  }
  g.LineCount = static_cast<int>(std::size(lines)) + 2;
  g.CurrentLine = 0;
  ExecuteLine();
  g.ErrorShowing = 0;

  size_t i = 0;
  // Fields up to a zero byte, then the pointer positions.
  for (; i + 5 <= size && data[i] != 0; i += 5) {
    int32_t value;
    std::memcpy(&value, data + i + 1, 4);
    g.*kFields[data[i] % kFieldCount] = value;
  }
  if (i < size) ++i;
  g.sentaku_s = 1;
  for (; i + 2 <= size; i += 2) {
    const int x = data[i] * 640 / 256;
    const int y = data[i + 1] * 480 / 256;
    const int hit = ChoiceHitTest(x, y);
    if (hit < 0 || hit > kMaxChoiceOptions) std::abort();
  }
  for (int edge : {0, 639, 479}) {
    if (ChoiceHitTest(edge, edge) > kMaxChoiceOptions) std::abort();
  }
  ComposeFrame(0);
  g.ErrorShowing = 0;
  return 0;
}
