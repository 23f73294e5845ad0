// The drawers of frames and the loader of bitmap files that the host connects.
#include "base/frame_hooks.h"

#include "base/back_buffer.h"

namespace tsumugi {

namespace {

MeasuredFrameDrawer sMeasuredFrameDrawer = nullptr;
FrameComposer sFrameComposer = nullptr;
BitmapFileLoader sBitmapFileLoader = nullptr;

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

}  // namespace tsumugi
