// Fuzz target: a system state file with any map values read, the map characters rebuilt from
// it, then map ticks, animation ticks with their steps and events, and a composed frame: no
// crash, no overflow, no read outside a picture or the colour map. Input: the bytes of the
// state file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/scenario_text.h"
#include "gfx/composition.h"
#include "host/engine_lifecycle.h"
#include "map/map_pictures.h"
#include "map/map_walk.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "save/system_state.h"
#include "state/engine_state.h"
#include "support/temp_folder.h"

namespace {

// A 24-bit bitmap file of w x h.
std::string Bitmap(int w, int h) {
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
  for (int i = 0; i < stride * h; ++i) file.push_back(static_cast<char>(i % 7 == 0 ? 0 : 200));
  return file;
}

bool SetUpOnce() {
  static tsumugi::test::TempFolder folder("fuzz_map");
  static const bool ready = [] {
    using namespace tsumugi;
    return folder.Ok() && platform::SetGameFolder(folder.Path()) &&
           platform::WriteGameFileBytes("s.bmp", Bitmap(32, 32)) &&
           platform::WriteGameFileBytes("town.bmp", Bitmap(640, 480)) && CreateBackBuffer() &&
           CreateLayerSurfaces();
  }();
  return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!SetUpOnce()) return 0;
  using namespace tsumugi;
  ResetAll();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::WriteGameFileBytes("doko_sys", bytes);
  // A file the reader refuses leaves the values it had read: the map meets those too.
  ReadSystemState("doko_sys");
  std::snprintf(g.bm_kaku, sizeof g.bm_kaku, ".bmp");
  // A block with labels for the events to jump to.
  const char* lines[] = {
      u8"＃マップ裏画面"_sj, "town", u8"赤"_sj, "", u8"＃1"_sj, "a", u8"＃2"_sj, "b",
      u8"＃＃＃＃"_sj};
  ClearScenarioText();
  for (size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
    std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i]);
  }
  g.LineCount = 11;
  RestoreMapCharacters();
  // Whatever did not come back gets a picture of its stored size (within bounds), so the
  // steps and the drawing meet pictures of every size the state names.
  for (int c = 0; c < kMapCharacters; ++c) {
    for (int s = 0; s < kMapSets; ++s) {
      for (int f = 0; f < kMapFrames; ++f) {
        if (CharacterPicture(c, s, f) != nullptr) continue;
        const int i = FrameIndex(c, s, f);
        const int w = g.map_chara_W[i];
        const int h = g.map_chara_H[i];
        if (w > 0 && h > 0 && w <= 200 && h <= 200) {
          SetCharacterPicture(c, s, f, platform::CreateSurface(w, h));
        }
      }
    }
  }
  BuildMapColorSets();
  for (int tick = 0; tick < 24; ++tick) {
    if (g.CurrentLine < 0 || g.CurrentLine > 4500) g.CurrentLine = 0;
    if (g.map_f == 1) MapTick();
    MapAnimationTick();
    g.ErrorShowing = 0;
  }
  DrawMapCharacters(BackBuffer());
  ComposeFrame(0);
  return 0;
}
