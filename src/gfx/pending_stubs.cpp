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

bool CreateLayerSurfaces(SurfaceMaker) {
  const int sizes[kLayerSurfaceCount][2] = {
      {640, 480}, {640, 480}, {640, 480}, {640, 240}, {640, 480}, {640, 300}, {640, 480},
      {600, 50},  {400, 300}, {640, 480}, {640, 480}, {640, 480}, {640, 480}, {640, 480},
      {640, 480}, {640, 480}, {640, 160}, {640, 160}, {640, 160}, {640, 160}, {640, 480},
      {640, 160}, {640, 480}, {640, 160}, {640, 160}, {640, 480}};
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    sLayers[i] = std::make_unique<platform::Surface>(sizes[i][0], sizes[i][1]);
  }
  return true;
}
void ReleaseLayerSurfaces() {
  for (auto& s : sLayers) s.reset();
}
void ApplyColorKeys(int r, int g, int b) {
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    const int kind = i == 7                                             ? 3
                     : (i == 3 || i == 4 || i == 5 || i == 6 || i == 8) ? 1
                     : i == 22                                          ? 2
                                                                        : 0;
    Layer(static_cast<LayerSurface>(i))
        .SetColorKey(kind == 0   ? RgbToPixel(r, g, b)
                     : kind == 1 ? RgbToPixel(255, 255, 255)
                                 : 0);
  }
}
platform::Surface& Layer(LayerSurface surface) {
  auto& s = sLayers[static_cast<int>(surface)];
  if (!s) s = std::make_unique<platform::Surface>(640, 480);
  return *s;
}
const Rgb& MaskColor() { return sMask; }
void SetMaskColor(const Rgb& c) { sMask = c; }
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
int LoadBmpToSurface(PictureForm, platform::Surface&, const char*, int, int) { return 0; }
bool JpegExists(PictureForm, const char*) { return false; }
const char* LoadJpegIntoLayer(PictureForm, const char*, platform::Surface&) { return nullptr; }

}  // namespace tsumugi
