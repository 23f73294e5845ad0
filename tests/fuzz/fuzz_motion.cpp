// Fuzz target: any values in the motion fields of the engine state (the transitions, the
// animations, the layers they draw, the clock), then animation steps and composed frames: no
// crash, no overflow, no read outside a surface. Input: five bytes a field, its number and a
// little-endian value; whatever is left over is the number of steps.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/scenario_text.h"
#include "dispatch/interpreter.h"
#include "gfx/composition.h"
#include "host/animation_step.h"
#include "host/engine_lifecycle.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/temp_folder.h"

namespace {

using tsumugi::EngineState;

int EngineState::*const kFields[] = {
    &EngineState::fade_s,      &EngineState::fade_para,    &EngineState::fadeIn_s,
    &EngineState::fadeOut_s,   &EngineState::Gousei_s,     &EngineState::wipu_f,
    &EngineState::wipu_NO,     &EngineState::wipu_NO_max,  &EngineState::OL1_f,
    &EngineState::OL2_f,       &EngineState::OL3_f,        &EngineState::OL4_f,
    &EngineState::OL1_iti_X,   &EngineState::OL1_iti_Y,    &EngineState::OL2_iti_X,
    &EngineState::OL2_iti_Y,   &EngineState::OL3_iti_X,    &EngineState::OL3_iti_Y,
    &EngineState::OL4_iti_X,   &EngineState::OL4_iti_Y,    &EngineState::ani_s,
    &EngineState::ani_NO,      &EngineState::ani_max,      &EngineState::ani_i,
    &EngineState::ani_Rnd,     &EngineState::ani_oto,      &EngineState::ani_rup,
    &EngineState::ZenAni_s,    &EngineState::ZenAni_NO,    &EngineState::ZenAni_max,
    &EngineState::ZenAni_i,    &EngineState::ZenAni_Rnd,   &EngineState::ZenAni_oto,
    &EngineState::oto_Flg,     &EngineState::hyo_hai,      &EngineState::hyo_char,
    &EngineState::hyo_zen,     &EngineState::hyo_gamenBun, &EngineState::Arufa02_F,
    &EngineState::Arufa02,     &EngineState::Arufa03_F,    &EngineState::Arufa03,
    &EngineState::Arufa04_F,   &EngineState::Arufa04,      &EngineState::hyo_BuAni_1,
    &EngineState::hyo_BuAni_3, &EngineState::BuAni_1_NO,   &EngineState::BuAni_3_NO,
    &EngineState::BuAni_1_BX,  &EngineState::BuAni_3_BY,   &EngineState::clk_mati,
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

// The click mark's and the pseudo cursors' fields, numbered after those above.
int EngineState::*const kCursorFields[] = {
    &EngineState::Kle_M_s,
    &EngineState::hyo_Kle_M,
    &EngineState::Kle_M_NO,
    &EngineState::Kle_M_i,
    &EngineState::Kle_M_max,
    &EngineState::Kle_M_BX,
    &EngineState::Mouse_Cursol_1F,
    &EngineState::Mouse_Cursol_MatiF,
    &EngineState::Mouse_Cursol_UraF,
    &EngineState::mou_cur_ani_Futuu,
    &EngineState::Kle_Futuu_NO,
    &EngineState::Kle_Futuu_i,
    &EngineState::mou_cur_centerX,
    &EngineState::mou_cur_centerMatiY,
    &EngineState::Kle_Ura_NO,
    &EngineState::G_Sentaku_s,
    &EngineState::result,
    &EngineState::MouseX,
    &EngineState::MouseY,
};
constexpr size_t kCursorFieldCount = sizeof kCursorFields / sizeof kCursorFields[0];

int& Field(uint8_t number) {
  const size_t n = number % (kFieldCount + kCursorFieldCount);
  return n < kFieldCount ? tsumugi::g.*kFields[n] : tsumugi::g.*kCursorFields[n - kFieldCount];
}

std::string Bitmap(int w, int h, uint8_t shade) {
  std::string file = "BM";
  auto put = [&file](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const int stride = (w * 3 + 3) / 4 * 4;
  put(54 + stride * h, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(w, 4);
  put(h, 4);
  put(1, 2);
  put(24, 2);
  for (int i = 0; i < 6; ++i) put(0, 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < stride; ++x)
      file.push_back(static_cast<char>((x + y) % 3 == 0 ? 255 : shade));
  }
  return file;
}

// A game folder with two pictures and a mask, the display's surfaces; false when not made.
bool SetUpOnce() {
  static tsumugi::test::TempFolder folder("fuzz_motion");
  static const bool ready = [] {
    using namespace tsumugi;
    if (!folder.Ok() || !platform::SetGameFolder(folder.Path())) return false;
    return platform::WriteGameFileBytes("p.bmp", Bitmap(100, 60, 40)) &&
           platform::WriteGameFileBytes("m.bmp", Bitmap(640, 480, 0)) &&
           platform::WriteGameFileBytes("one.bmp", Bitmap(1, 1, 90)) && CreateBackBuffer() &&
           CreateLayerSurfaces();
  }();
  return ready;
}

void Run(const std::vector<std::string>& lines) {
  using namespace tsumugi;
  ClearScenarioText();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i].c_str());
  }
  g.LineCount = static_cast<int>(lines.size()) + 2;
  for (g.CurrentLine = 0; g.CurrentLine < static_cast<int>(lines.size()); ++g.CurrentLine) {
    ExecuteLine();
    g.ErrorShowing = 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!SetUpOnce()) return 0;
  using namespace tsumugi;
  ResetAll();
  ApplyColorKeys(255, 255, 255);
  std::snprintf(g.bm_kaku, sizeof g.bm_kaku, ".bmp");
  std::snprintf(g.jp_kaku, sizeof g.jp_kaku, ".jpg");
  // New pictures held for every layer, and a pattern of masks (one of them missing).
  Run({u8"＃ワイプパターン"_sj, "m", "one", "m", "", u8"＃全オーバーラップ"_sj,
       u8"p＃Ｘ（-50）＃Ｙ（30）＃"_sj, "one", "p", "p", u8"＃クリックマーク"_sj, "p",
       u8"＃疑似カーソル"_sj, "one", "", u8"＃疑似カーソル裏画面アニメ"_sj, "p", ""});
  std::snprintf(g.wipu_file[1], sizeof g.wipu_file[1], "%s", "none");
  size_t i = 0;
  for (; i + 5 <= size; i += 5) {
    int32_t value;
    std::memcpy(&value, data + i + 1, 4);
    Field(data[i]) = value;
  }
  const int steps = 1 + (i < size ? data[i] % 8 : 2);
  for (int s = 0; s < steps; ++s) {
    AnimationStep();
    g.ErrorShowing = 0;
    ComposeFrame(0);
    g.ErrorShowing = 0;
  }
  return 0;
}
