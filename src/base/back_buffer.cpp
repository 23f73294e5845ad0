// The back buffer, its scratch stand-in, and presenting it in the window.
#include "base/back_buffer.h"

#include <memory>

#include "platform/platform.h"

namespace tsumugi {

namespace {

std::unique_ptr<platform::Surface> sBackBuffer;
// Drawing that arrives while no back buffer exists (an error report before the window, or
// after the quit path released everything) lands here and is never shown.
std::unique_ptr<platform::Surface> sScratch;
// The presented frame with the text input box drawn over it.
std::unique_ptr<platform::Surface> sOverlay;

}  // namespace

platform::Surface& BackBuffer() {
  if (sBackBuffer) return *sBackBuffer;
  if (!sScratch) sScratch = std::make_unique<platform::Surface>(kPictureWidth, kPictureHeight);
  return *sScratch;
}

bool DisplayExists() { return sBackBuffer != nullptr; }

void Present() {
  if (sBackBuffer) PresentSurface(*sBackBuffer);
}

void PresentSurface(const platform::Surface& frame) {
  platform::Platform& plat = platform::Plat();
  if (plat.window->Destroyed()) return;
  if (!plat.textInput->IsOpen()) {
    plat.window->Present(frame);
    return;
  }
  // The input box is a window of its own over the picture: it is drawn over a copy of the
  // frame, never into the frame.
  if (!sOverlay) sOverlay = std::make_unique<platform::Surface>(kPictureWidth, kPictureHeight);
  platform::CopySurface(*sOverlay, 0, 0, frame, platform::Rect{0, 0, kPictureWidth, kPictureHeight},
                        false);
  plat.textInput->DrawOver(*sOverlay);
  plat.window->Present(*sOverlay);
}

bool CreateBackBuffer() {
  sBackBuffer = platform::CreateSurface(kPictureWidth, kPictureHeight);
  if (!sBackBuffer) return false;
  // A fresh back buffer is black, as a new video surface is.
  sBackBuffer->FillAll(0);
  return true;
}

void ReleaseBackBuffer() { sBackBuffer.reset(); }

}  // namespace tsumugi
