// The benchmarks' background: a layer painted as a photo is, its pixels changing from one to
// the next and never the mask colour (white), so that no copy can take a shortcut over it.
#pragma once

#include <cstdint>

#include "base/layer_surfaces.h"
#include "platform/surface.h"

namespace tsumugi::bench {

/// Paints every pixel of the layer from a fixed pseudo-random sequence (the same in every run).
inline void PaintPhoto(LayerSurface layer) {
  platform::Surface& s = Layer(layer);
  uint32_t state = 12345;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      state = state * 214013u + 2531011u;
      s.Row(y)[x] = static_cast<uint16_t>(((x * 37 + y * 11) & 0x7BEF) ^ ((state >> 20) & 0x0841));
    }
  }
}

}  // namespace tsumugi::bench
