// Arbitrary bytes as Shift-JIS text through the FreeType renderer at arbitrary places: no
// crash, no write outside the surface, and only the text and background colours appear.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/freetype/freetype_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tsumugi::platform;
  static FreeTypeTextRenderer renderer;
  static const auto small = renderer.CreateFont(FontRequest{"", 12, 700, true, true});
  if (size < 3) return 0;
  const int x = static_cast<int8_t>(data[0]);
  const int y = static_cast<int8_t>(data[1]) / 2;
  const Font* font = (data[2] & 1) ? small.get() : renderer.DefaultFont();
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
  Surface surface(64, 32);
  surface.FillAll(1);
  TextStyle style;
  style.opaque = (data[2] & 2) != 0;
  style.r = 255;
  renderer.TextOut(surface, x, y, text, font, style);
  const TextSize extent = renderer.TextExtent(text, font);
  if (extent.width < 0 || extent.height <= 0) __builtin_trap();
  const uint16_t ink = RgbTo565(255, 0, 0);
  const uint16_t paper = RgbTo565(255, 255, 255);
  for (int i = 0; i < 64 * 32; ++i) {
    const uint16_t p = surface.Pixels()[i];
    if (p != 1 && p != ink && p != paper) __builtin_trap();
  }
  return 0;
}
