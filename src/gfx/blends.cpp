// The blends on locked surfaces, with the masks of the display format, and the translucency
// commands.
#include "gfx/blends.h"

#include <algorithm>
#include <vector>

#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/parameters.h"
#include "base/pixel_format.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "gfx/blend_kernels.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// A rectangle cut to the surface's edges; false when nothing is left.
bool Clip(const platform::Surface& s, int x, int y, int w, int h, platform::Rect& r) {
  const long long right = std::min<long long>(static_cast<long long>(x) + w, s.Width());
  const long long bottom = std::min<long long>(static_cast<long long>(y) + h, s.Height());
  r.left = std::max(x, 0);
  r.top = std::max(y, 0);
  if (right <= r.left || bottom <= r.top) return false;
  r.right = static_cast<int>(right);
  r.bottom = static_cast<int>(bottom);
  return true;
}

using RowOp = void (*)(uint16_t*, int, int, const BlendMasks&);

// The original wrote its rows wherever the rectangle pointed, outside the surface too; the
// rectangle is cut to the surface and its pairs counted from the cut rectangle's left edge.
void ForRect(platform::Surface& s, int x, int y, int w, int h, int t, RowOp op) {
  platform::Rect r;
  if (!Clip(s, x, y, w, h, r)) return;
  const BlendMasks masks = MakeBlendMasks(DisplayPixelFormat());
  for (int row = r.top; row < r.bottom; ++row) op(s.Row(row) + r.left, r.right - r.left, t, masks);
}

}  // namespace

void DarkenRect(platform::Surface& surface, int x, int y, int w, int h, int t) {
  if (t > 3) return;
  if (t < 1) {
    FillRect(surface, x, y, w, h, 0, 0, 0);
    return;
  }
  ForRect(surface, x, y, w, h, t, DarkenRow);
}

void LightenRect(platform::Surface& surface, int x, int y, int w, int h, int t) {
  if (t > 3) return;
  if (t < 1) {
    FillRect(surface, x, y, w, h, 255, 255, 255);
    return;
  }
  ForRect(surface, x, y, w, h, t, LightenRow);
}

void MixFrames(const platform::Surface& oldFrame, const platform::Surface& newFrame, int t) {
  platform::Surface& back = BackBuffer();
  if (t == 0) {
    platform::CopySurface(back, 0, 0, oldFrame, platform::Rect{0, 0, 640, 480}, false);
    return;
  }
  if (t < 1 || t > 3) return;
  const int width = std::min({640, back.Width(), oldFrame.Width(), newFrame.Width()});
  const int height = std::min({480, back.Height(), oldFrame.Height(), newFrame.Height()});
  const BlendMasks masks = MakeBlendMasks(DisplayPixelFormat());
  for (int y = 0; y < height; ++y) {
    MixRow(back.Row(y), oldFrame.Row(y), newFrame.Row(y), width, t, masks);
  }
}

int OpacityLevel(int a) { return static_cast<int>((8LL * a + 12) / 25); }

void BlendLayer(platform::Surface& destination, const platform::Surface& source, int a) {
  const int k = OpacityLevel(a);
  if (k < 1 || k > 32) return;
  const uint16_t key = MaskPixel();
  const uint16_t h1p = MakeBlendMasks(DisplayPixelFormat()).h1p;
  const int width = std::min({640, destination.Width(), source.Width()});
  const int height = std::min({480, destination.Height(), source.Height()});
  // The row loops take their rows apart; a layer blended onto itself reads a copy of its row.
  std::vector<uint16_t> copy;
  const bool same = &destination == &source;
  if (same) copy.resize(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    const uint16_t* from = source.Row(y);
    if (same) {
      std::copy_n(from, width, copy.data());
      from = copy.data();
    }
    BlendRow(destination.Row(y), from, width, k, key, h1p);
  }
}

void TranslucencyCommand() {
  g.hyo_hantou = BeginsWith(ScenarioLine(g.CurrentLine), u8"＃半透明オフ"_sj) ? 0 : 1;
}

void LayerTranslucencyCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  int* flag = &g.Arufa02_F;
  int* opacity = &g.Arufa02;
  if (BeginsWith(line, u8"＃前景半透明"_sj)) {
    flag = &g.Arufa03_F;
    opacity = &g.Arufa03;
  } else if (BeginsWith(line, u8"＃最前景半透明"_sj)) {
    flag = &g.Arufa04_F;
    opacity = &g.Arufa04;
  }
  if (FindText(line, u8"オフ"_sj) >= 0) {
    *flag = 0;
    return;
  }
  int value = 0;
  if (!NextIntegerParameter(u8"半透明の半透明率（％）がありません"_sj, "", value)) return;
  *flag = 1;
  *opacity = value;
}

}  // namespace tsumugi
