// Fuzz target: the JPEG glue and the libjpeg service over arbitrary file bytes, into a layer
// (library 5-6-5 rows or our converters, chosen by the last byte) and into a bitmap. Every
// decode ends with one of the loaders' texts or none, and a bitmap only when it did not fail.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/jpeg_decode.h"
#include "gfx/picture_limits.h"
#include "platform/jpeg/libjpeg_decoder.h"
#include "platform/platform.h"

namespace {

bool Known(const char* text) {
  using namespace tsumugi;
  return text == nullptr || std::strcmp(text, kJpegUnsupportedText) == 0 ||
         std::strcmp(text, kJpegWarningText) == 0 || std::strcmp(text, kJpegBrokenText) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tsumugi;
  static platform::LibjpegDecoder decoder;
  static platform::Surface layer(640, 480);
  platform::Plat().jpeg = &decoder;
  const JpegRowPath path =
      size > 0 && (data[size - 1] & 1) != 0 ? JpegRowPath::kRgb : JpegRowPath::kRgbx;
  if (!Known(DecodeJpegBytesToSurface(data, size, layer, path))) __builtin_trap();
  const char* text = nullptr;
  const auto bitmap = DecodeJpegBytesToBitmap(data, size, text, path);
  if (!Known(text)) __builtin_trap();
  if ((bitmap != nullptr) == JpegLoadFailed(text)) __builtin_trap();
  if (bitmap != nullptr && !PictureSizeAllowed(bitmap->Width(), bitmap->Height())) {
    __builtin_trap();
  }
  return 0;
}
