// Fuzz target: the bitmap reader over arbitrary file bytes. A picture, when there is one, has
// a size the limits let through and only pixels the reader wrote (the sanitizers catch any
// access outside the input or the surface).
#include <cstddef>
#include <cstdint>

#include "gfx/bmp_reader.h"
#include "gfx/picture_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tsumugi;
  const std::unique_ptr<platform::Surface> picture = ReadBmp(data, size);
  if (picture == nullptr) return 0;
  if (!PictureSizeAllowed(picture->Width(), picture->Height())) __builtin_trap();
  // Touch every pixel, so that reading uninitialised or freed memory shows.
  uint32_t sum = 0;
  for (int y = 0; y < picture->Height(); ++y) {
    const uint16_t* row = picture->Row(y);
    for (int x = 0; x < picture->Width(); ++x) sum += row[x];
  }
  volatile uint32_t sink = sum;
  (void)sink;
  return 0;
}
