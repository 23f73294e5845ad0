// Text drawing of "device contexts": create a font by face name and cell height, draw Shift-JIS
// text at a point with a text colour and an opaque or transparent background, measure text.
// Realised with FreeType in monochrome (platform/freetype/).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace tsumugi::platform {

/// What a created font asks for. Face names arrive in Shift-JIS, as the game writes them.
struct FontRequest {
  std::string faceSjis;  ///< face name in Shift-JIS ("ＭＳ ゴシック", a font-folder face, ...)
  int height = 16;       ///< cell height in pixels, as GDI's positive height
  int weight = 400;      ///< 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  /// Face taken when faceSjis names none that can be taken (unknown, unreadable, or without
  /// Japanese); its stand-in is also the first to lend glyphs the face lacks. Empty: the
  /// system's default face.
  std::string fallbackSjis;
};

/// An opaque font object made by the text renderer.
class Font {
 public:
  virtual ~Font() = default;
};

/// The drawing attributes of a device context.
struct TextStyle {
  uint8_t r = 0, g = 0, b = 0;              ///< text colour
  uint8_t bgR = 255, bgG = 255, bgB = 255;  ///< background colour
  bool opaque = true;                       ///< opaque background (GDI OPAQUE) or transparent
};

/// Width and height of a text run in pixels.
struct TextSize {
  int width = 0;
  int height = 0;
};

/// Text drawing service.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  /// Creates a font; never fails (falls back to a default face), may return nullptr only when
  /// no face at all is available.
  virtual std::unique_ptr<Font> CreateFont(const FontRequest& request) = 0;
  /// The font a fresh device context has (the system font).
  virtual const Font* DefaultFont() = 0;
  /// Draws Shift-JIS text with its top-left at (x, y), clipped to the surface.
  virtual void TextOut(Surface& target, int x, int y, std::string_view sjis, const Font* font,
                       const TextStyle& style) = 0;
  /// The extent of Shift-JIS text in the font.
  virtual TextSize TextExtent(std::string_view sjis, const Font* font) = 0;
  /// Registers a font file for this process (the game's font folder). Returns true on success.
  virtual bool AddFontFile(const std::string& path) = 0;
  /// Removes the fonts registered with AddFontFile.
  virtual void RemoveAddedFonts() = 0;
};

}  // namespace tsumugi::platform
