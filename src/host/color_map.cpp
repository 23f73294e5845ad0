// The colour classes of the hidden colour map and the item under a point.
#include "host/color_map.h"

#include <algorithm>
#include <cstring>

#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Indexed [red level][green level][blue level], levels low, middle, high.
constexpr const char* kColorNames[3][3][3] = {
    {
        {u8"黒"_sj, u8"暗い青"_sj, u8"青"_sj},
        {u8"暗い緑"_sj, u8"暗いシアン"_sj, u8"マリン"_sj},
        {u8"緑"_sj, u8"青緑"_sj, u8"シアン"_sj},
    },
    {
        {u8"暗い赤"_sj, u8"暗いマゼンタ"_sj, u8"青紫"_sj},
        {u8"暗い黄"_sj, u8"グレー"_sj, u8"明るい青"_sj},
        {u8"黄緑"_sj, u8"明るい緑"_sj, u8"明るいシアン"_sj},
    },
    {
        {u8"赤"_sj, u8"赤紫"_sj, u8"マゼンタ"_sj},
        {u8"オレンジ"_sj, u8"明るい赤"_sj, u8"明るいマゼンタ"_sj},
        {u8"黄"_sj, u8"明るい黄"_sj, u8"白"_sj},
    },
};

}  // namespace

int ColorLevel(int channel) {
  if (channel <= 85) return 0;
  if (channel <= 170) return 1;
  return 2;
}

const char* ColorClassName(int r, int g, int b) {
  return kColorNames[ColorLevel(r)][ColorLevel(g)][ColorLevel(b)];
}

int ColorItemAt(int x, int y) {
  ReadPixelRgb(Layer(LayerSurface::ColorMap), x, y);
  const char* name = ColorClassName(g.G_r, g.G_g, g.G_b);
  // Item 0 is not an item; a count beyond the table (a damaged state) stops at its end.
  const int last = std::min<int>(g.sentaku_Max, std::size(g.G_SenIro) - 1);
  for (int item = 1; item <= last; ++item) {
    if (std::strncmp(g.G_SenIro[item], name, sizeof g.G_SenIro[item]) == 0) return item;
  }
  return -1;
}

}  // namespace tsumugi
