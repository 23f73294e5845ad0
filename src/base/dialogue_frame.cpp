// The default dialogue frame.
#include "base/dialogue_frame.h"

#include <algorithm>

#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// A restored state may hold any rectangle; positions and sizes are brought into a range far
// outside the layer but safe from overflow before they reach the fill, which cuts them.
constexpr long long kFar = 1 << 24;

int Near(long long value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); }

}  // namespace

void DrawDefaultFrame() {
  platform::Surface& frame = Layer(LayerSurface::MojiBack);
  ClearToWhite(frame);
  const long long x = g.serifu_X;
  const long long y = g.serifu_Y;
  const long long w = g.serifu_W;
  const long long h = g.serifu_H;
  FillRect(frame, Near(x), Near(y), Near(w), Near(h), 100, 100, 255);
  FillRect(frame, Near(x + 2), Near(y + 2), Near(w - 4), Near(h - 4), 255, 255, 255);
}

}  // namespace tsumugi
