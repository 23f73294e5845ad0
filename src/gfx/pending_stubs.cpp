// Temporary stand-ins for the layer surfaces, primitives, blends and loading until they are
// merged.
#include <memory>

#include "base/back_buffer.h"
#include "gfx/blends.h"
#include "gfx/layer_surfaces.h"
#include "gfx/pending_loading.h"
#include "gfx/pixels.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {
std::unique_ptr<platform::Surface> sLayers[kLayerSurfaceCount];
Rgb sMask{255, 255, 255};
}  // namespace

platform::Surface& Layer(LayerSurface surface) {
  auto& s = sLayers[static_cast<int>(surface)];
  if (!s) s = std::make_unique<platform::Surface>(640, 480);
  return *s;
}
const Rgb& MaskColor() { return sMask; }
uint16_t MaskPixel() { return RgbToPixel(sMask.r, sMask.g, sMask.b); }
void FillRect(platform::Surface& surface, int x, int y, int w, int h, int r, int g, int b) {
  surface.Fill({x, y, x + w, y + h}, RgbToPixel(r, g, b));
}
LayerOrigin ClipOrigin(int x, int y) {
  LayerOrigin o{0, 0, x > 640 ? 639 : x, y > 480 ? 479 : y};
  if (o.dstX < 0) o.srcLeft = -o.dstX, o.dstX = 0;
  if (o.dstY < 0) o.srcTop = -o.dstY, o.dstY = 0;
  return o;
}
void ReadPixelRgb(const platform::Surface&, int, int) {}
void DarkenRect(platform::Surface&, int, int, int, int, int) {}
void LightenRect(platform::Surface&, int, int, int, int, int) {}
void BlendLayer(platform::Surface&, const platform::Surface&, int) {}
int LoadBmpToSurface(NameForm, platform::Surface&, const char*, int, int) { return 0; }
bool JpegExists(NameForm, const char*) { return false; }
const char* LoadJpegIntoLayer(NameForm, const char*, platform::Surface&) { return nullptr; }

}  // namespace tsumugi
