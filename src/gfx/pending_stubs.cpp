// Temporary stand-ins for the blends and the loading until they are merged.
#include "gfx/blends.h"
#include "gfx/pending_loading.h"

namespace tsumugi {

void DarkenRect(platform::Surface&, int, int, int, int, int) {}
void LightenRect(platform::Surface&, int, int, int, int, int) {}
void BlendLayer(platform::Surface&, const platform::Surface&, int) {}
int LoadBmpToSurface(PictureForm, platform::Surface&, const char*, int, int) { return 0; }
bool JpegExists(PictureForm, const char*) { return false; }
const char* LoadJpegIntoLayer(PictureForm, const char*, platform::Surface&) { return nullptr; }

}  // namespace tsumugi
