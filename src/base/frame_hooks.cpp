// The drawers of frames and map characters and the loader of bitmap files that the host
// connects.
#include "base/frame_hooks.h"

#include "base/back_buffer.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

MeasuredFrameDrawer sMeasuredFrameDrawer = nullptr;
FrameComposer sFrameComposer = nullptr;
BitmapFileLoader sBitmapFileLoader = nullptr;
MapCharacterDrawer sMapCharacterDrawer = nullptr;

}  // namespace

void SetMeasuredFrameDrawer(MeasuredFrameDrawer drawer) { sMeasuredFrameDrawer = drawer; }

void DrawMeasuredFrame() {
  if (sMeasuredFrameDrawer != nullptr) {
    sMeasuredFrameDrawer();
  } else {
    Present();
  }
}

void SetFrameComposer(FrameComposer composer) { sFrameComposer = composer; }

int ComposeFrameFromBelow(int present) {
  return sFrameComposer != nullptr ? sFrameComposer(present) : 0;
}

void SetBitmapFileLoader(BitmapFileLoader loader) { sBitmapFileLoader = loader; }

int LoadBitmapFileFromBelow(platform::Surface& surface, const char* name, int width, int height) {
  return sBitmapFileLoader != nullptr ? sBitmapFileLoader(surface, name, width, height) : 0;
}

void SetMapCharacterDrawer(MapCharacterDrawer drawer) { sMapCharacterDrawer = drawer; }

void DrawMapCharactersFromBelow(platform::Surface& target) {
  if (sMapCharacterDrawer != nullptr) sMapCharacterDrawer(target);
}

bool MapCharactersShown() {
  // Characters 0 to 24 take part in the map; the tables' later rows are never drawn.
  for (int c = 0; c < 25; ++c) {
    if (g.hyo_map_char_f[c] == 1) return true;
  }
  return false;
}

}  // namespace tsumugi
