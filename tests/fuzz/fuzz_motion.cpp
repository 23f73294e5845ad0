// Fuzz target: any values in the motion fields of the engine state (the transitions, the
// animations and partial pictures, the scrolls, the click mark and cursors, the layers they
// draw), then animation steps and composed frames: no crash, no overflow, no read outside a
// surface. Input: five bytes a field, its number and a little-endian value; whatever is left
// over is the number of steps.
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
    &EngineState::fade_s,
    &EngineState::fade_para,
    &EngineState::fadeIn_s,
    &EngineState::fadeOut_s,
    &EngineState::Gousei_s,
    &EngineState::wipu_f,
    &EngineState::wipu_NO,
    &EngineState::wipu_NO_max,
    &EngineState::OL1_f,
    &EngineState::OL2_f,
    &EngineState::OL3_f,
    &EngineState::OL4_f,
    &EngineState::OL1_iti_X,
    &EngineState::OL1_iti_Y,
    &EngineState::OL2_iti_X,
    &EngineState::OL2_iti_Y,
    &EngineState::OL3_iti_X,
    &EngineState::OL3_iti_Y,
    &EngineState::OL4_iti_X,
    &EngineState::OL4_iti_Y,
    &EngineState::ani_s,
    &EngineState::ani_NO,
    &EngineState::ani_max,
    &EngineState::ani_i,
    &EngineState::ani_Rnd,
    &EngineState::ani_oto,
    &EngineState::ani_rup,
    &EngineState::ZenAni_s,
    &EngineState::ZenAni_NO,
    &EngineState::ZenAni_max,
    &EngineState::ZenAni_i,
    &EngineState::ZenAni_Rnd,
    &EngineState::ZenAni_oto,
    &EngineState::oto_Flg,
    &EngineState::hyo_hai,
    &EngineState::hyo_char,
    &EngineState::hyo_zen,
    &EngineState::hyo_gamenBun,
    &EngineState::Arufa02_F,
    &EngineState::Arufa02,
    &EngineState::Arufa03_F,
    &EngineState::Arufa03,
    &EngineState::Arufa04_F,
    &EngineState::Arufa04,
    &EngineState::hyo_BuAni_1,
    &EngineState::hyo_BuAni_3,
    &EngineState::BuAni_1_NO,
    &EngineState::BuAni_3_NO,
    &EngineState::BuAni_1_BX,
    &EngineState::BuAni_3_BY,
    &EngineState::clk_mati,
    // New groups of fields go at the end, so that the seeds keep naming the fields they did.
    // The partial pictures.
    &EngineState::hyo_BuAni_2,
    &EngineState::hyo_BuAni_4,
    &EngineState::BuAni_1_X,
    &EngineState::BuAni_1_Y,
    &EngineState::BuAni_1_W,
    &EngineState::BuAni_1_H,
    &EngineState::BuAni_1_BY,
    &EngineState::BuAni_1_s,
    &EngineState::BuAni_1_max,
    &EngineState::BuAni_1_i,
    &EngineState::BuAni_1_Rnd,
    &EngineState::BuAni_1_oto,
    &EngineState::BuAni_2_X,
    &EngineState::BuAni_2_Y,
    &EngineState::BuAni_2_W,
    &EngineState::BuAni_2_H,
    &EngineState::BuAni_2_BX,
    &EngineState::BuAni_2_BY,
    &EngineState::BuAni_2_s,
    &EngineState::BuAni_2_NO,
    &EngineState::BuAni_2_max,
    &EngineState::BuAni_2_i,
    &EngineState::BuAni_2_Rnd,
    &EngineState::BuAni_2_oto,
    &EngineState::BuAni_3_X,
    &EngineState::BuAni_3_Y,
    &EngineState::BuAni_3_W,
    &EngineState::BuAni_3_H,
    &EngineState::BuAni_3_BX,
    &EngineState::BuAni_3_s,
    &EngineState::BuAni_3_max,
    &EngineState::BuAni_3_i,
    &EngineState::BuAni_3_Rnd,
    &EngineState::BuAni_3_oto,
    &EngineState::BuAni_4_X,
    &EngineState::BuAni_4_Y,
    &EngineState::BuAni_4_W,
    &EngineState::BuAni_4_H,
    &EngineState::BuAni_4_BX,
    &EngineState::BuAni_4_BY,
    &EngineState::BuAni_4_s,
    &EngineState::BuAni_4_NO,
    &EngineState::BuAni_4_max,
    &EngineState::BuAni_4_i,
    &EngineState::BuAni_4_Rnd,
    &EngineState::BuAni_4_oto,
    &EngineState::jin_iti_henkouX,
    &EngineState::jin_iti_henkouY,
    // The scrolls.
    &EngineState::scr1_s,
    &EngineState::scr1_x,
    &EngineState::scr1_y,
    &EngineState::scr1_sx,
    &EngineState::scr1_sy,
    &EngineState::scr1_MX,
    &EngineState::scr1_MY,
    &EngineState::scr1_rupu,
    &EngineState::scr1_cle_f,
    &EngineState::scr2_s,
    &EngineState::scr2_x,
    &EngineState::scr2_y,
    &EngineState::scr2_sx,
    &EngineState::scr2_sy,
    &EngineState::scr2_MX,
    &EngineState::scr2_MY,
    &EngineState::scr2_rupu,
    &EngineState::scr2_cle_f,
    &EngineState::scr3_s,
    &EngineState::scr3_x,
    &EngineState::scr3_y,
    &EngineState::scr3_sx,
    &EngineState::scr3_sy,
    &EngineState::scr3_MX,
    &EngineState::scr3_MY,
    &EngineState::scr3_rupu,
    &EngineState::scr3_cle_f,
    // The click mark and the pseudo cursors.
    &EngineState::hyo_Kle_M,
    &EngineState::Kle_M_s,
    &EngineState::Kle_M_NO,
    &EngineState::Kle_M_i,
    &EngineState::Kle_M_max,
    &EngineState::Kle_M_X,
    &EngineState::Kle_M_Y,
    &EngineState::Kle_M_W,
    &EngineState::Kle_M_H,
    &EngineState::Kle_M_BX,
    &EngineState::Kle_M_BY,
    &EngineState::Mouse_Cursol_1F,
    &EngineState::Mouse_Cursol_MatiF,
    &EngineState::Mouse_Cursol_UraF,
    &EngineState::mou_cur_centerX,
    &EngineState::mou_cur_centerY,
    &EngineState::mou_cur_centerMatiX,
    &EngineState::mou_cur_centerMatiY,
    &EngineState::mou_cur_centerUraX,
    &EngineState::mou_cur_centerUraY,
    &EngineState::mou_cur_ani_Futuu,
    &EngineState::mou_cur_ani_Mati,
    &EngineState::mou_cur_ani_Ura,
    &EngineState::Kle_Futuu_NO,
    &EngineState::Kle_Futuu_i,
    &EngineState::Kle_Futuu_max,
    &EngineState::Kle_Ura_NO,
    &EngineState::Kle_Ura_i,
    &EngineState::Kle_Ura_max,
    &EngineState::MouseInWindow,
    &EngineState::MouseX,
    &EngineState::MouseY,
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
       u8"p＃Ｘ（-50）＃Ｙ（30）＃"_sj, "one", "p", "p"});
  // The click mark and the pseudo cursors over strips of both sizes.
  Run({u8"＃クリックマーク"_sj, "p", u8"＃疑似カーソル"_sj, "one", "",
       u8"＃疑似カーソル裏画面アニメ"_sj, "p", ""});
  // Strips and animation frames of every size there is: a small picture, a 1x1, a whole frame.
  Run({u8"＃部分アニメ絵１"_sj,
       "p",
       "600",
       "-20",
       u8"＃部分アニメ絵２ランダム"_sj,
       "one",
       "5",
       "5",
       u8"＃部分アニメ人物１音"_sj,
       "m",
       "-100",
       "400",
       u8"＃部分人物２"_sj,
       "p",
       "0",
       "0",
       u8"＃人物アニメ準備"_sj,
       "p",
       "one",
       "m",
       u8"＃人物アニメオン"_sj,
       u8"＃前景アニメ準備"_sj,
       "one",
       "p",
       u8"＃前景アニメオン"_sj});
  std::snprintf(g.wipu_file[1], sizeof g.wipu_file[1], "%s", "none");
  // Scrolls of pictures smaller than the screen, one of them a single pixel.
  Run({u8"＃絵スクロール"_sj, "p", "7", "-3", u8"＃人物スクロールループオフ"_sj, "one", "-1", "1",
       u8"＃前景スクロール"_sj, "p", "-9", "5"});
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
