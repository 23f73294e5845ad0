// The colour classes of the hidden colour map.
#include "host/color_map.h"

#include "platform/sjis_literal.h"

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

}  // namespace tsumugi
