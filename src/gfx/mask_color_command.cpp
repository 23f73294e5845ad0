// ＃マスクＲＧＢ.
#include "gfx/mask_color_command.h"

#include <algorithm>

#include "base/evaluator.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/pixels.h"

namespace tsumugi {

void MaskColorCommand() {
  // All three values are read before any is stored: a colour half made of the new values
  // would turn the old mask fills of the layers opaque.
  int values[3] = {};
  for (int& v : values) {
    const char* line = NextLine();
    if (!EvaluateIntegerOrReport(line, line, v)) return;
    v = std::clamp(v, 0, 255);
  }
  SetMaskColor(Rgb{values[0], values[1], values[2]});
  ApplyColorKeys(values[0], values[1], values[2]);
}

}  // namespace tsumugi
