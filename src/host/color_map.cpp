// The colour classes of the hidden colour map.
#include "host/color_map.h"

namespace tsumugi {

namespace {

// Indexed [red level][green level][blue level], levels low, middle, high.
constexpr const char* kColorNames[3][3][3] = {
    {
        {"黒", "暗い青", "青"},
        {"暗い緑", "暗いシアン", "マリン"},
        {"緑", "青緑", "シアン"},
    },
    {
        {"暗い赤", "暗いマゼンタ", "青紫"},
        {"暗い黄", "グレー", "明るい青"},
        {"黄緑", "明るい緑", "明るいシアン"},
    },
    {
        {"赤", "赤紫", "マゼンタ"},
        {"オレンジ", "明るい赤", "明るいマゼンタ"},
        {"黄", "明るい黄", "白"},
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
