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

}  // namespace

platform::Surface& BackBuffer() {
  if (sBackBuffer) return *sBackBuffer;
  if (!sScratch) sScratch = std::make_unique<platform::Surface>(kPictureWidth, kPictureHeight);
  return *sScratch;
}

bool DisplayExists() { return sBackBuffer != nullptr; }

void Present() {
  platform::Window* window = platform::Plat().window;
  if (sBackBuffer && !window->Destroyed()) window->Present(*sBackBuffer);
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
