// The drawer of measured frames.
#include "base/frame_hooks.h"

#include "base/back_buffer.h"

namespace tsumugi {

namespace {

MeasuredFrameDrawer sMeasuredFrameDrawer = nullptr;

}  // namespace

void SetMeasuredFrameDrawer(MeasuredFrameDrawer drawer) { sMeasuredFrameDrawer = drawer; }

void DrawMeasuredFrame() {
  if (sMeasuredFrameDrawer != nullptr) {
    sMeasuredFrameDrawer();
  } else {
    Present();
  }
}

}  // namespace tsumugi
