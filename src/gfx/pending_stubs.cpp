// Temporary stand-ins for the blends until they are merged.
#include "gfx/blends.h"

namespace tsumugi {

void DarkenRect(platform::Surface&, int, int, int, int, int) {}
void LightenRect(platform::Surface&, int, int, int, int, int) {}
void BlendLayer(platform::Surface&, const platform::Surface&, int) {}

}  // namespace tsumugi
