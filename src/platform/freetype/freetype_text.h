// The text renderer of device contexts over FreeType (monochrome glyphs) and fontconfig (face
// lookup): fonts by face name and cell height, text drawn at its cell's top-left, extents.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/freetype/face_lookup.h"
#include "platform/freetype/font_instance.h"
#include "platform/text.h"

namespace tsumugi::platform {

/// The face that unknown and empty face names get.
inline constexpr const char* kFallbackFamily = "IPAPGothic";
/// The system font, the font of a fresh device context: IPAGothic (the fixed-pitch face that
/// stands in for "ＭＳ ゴシック") at a cell height of 16 pixels, the height of the system font
/// of a Japanese desktop at 96 dpi.
inline constexpr const char* kSystemFontFamily = "IPAGothic";
inline constexpr int kSystemFontHeight = 16;

/// TextRenderer with FreeType and fontconfig. Drawing is deterministic: the same text, font
/// and surface give the same pixels, with or without a window.
class FreeTypeTextRenderer : public TextRenderer {
 public:
  FreeTypeTextRenderer();
  ~FreeTypeTextRenderer() override;

  /// Creates a font for the request; falls back to kFallbackFamily for faces not found.
  std::unique_ptr<Font> CreateFont(const FontRequest& request) override;
  /// The system font (created on first use).
  const Font* DefaultFont() override;
  /// Draws Shift-JIS text with its cell's top-left at (x, y), clipped to the target.
  void TextOut(Surface& target, int x, int y, std::string_view sjis, const Font* font,
               const TextStyle& style) override;
  /// Sum of the advance widths by the cell height.
  TextSize TextExtent(std::string_view sjis, const Font* font) override;
  /// Registers a font file (host path, UTF-8) so that its family names can be asked for.
  bool AddFontFile(const std::string& path) override;
  /// Forgets the registered files (fonts already made from them keep working).
  void RemoveAddedFonts() override;

  /// The file and face index a font was made from (for tests and diagnostics).
  static FaceLocation LocationOf(const Font* font);

 private:
  std::shared_ptr<FontInstance> Instance(const FaceLocation& where, const InstanceStyle& style);
  FontInstance* InstanceOf(const Font* font);

  std::shared_ptr<FtLibrary> mLibrary;
  FaceLookup mLookup;
  std::map<std::pair<std::string, int>, std::shared_ptr<FtFace>> mFaces;
  std::map<std::tuple<std::string, int, int, bool, bool, bool>, std::shared_ptr<FontInstance>>
      mInstances;
  std::unique_ptr<Font> mDefaultFont;
  bool mDefaultTried = false;
};

/// Makes the FreeType text renderer.
std::unique_ptr<TextRenderer> CreateFreeTypeTextRenderer();

/// Shift-JIS text to Unicode code points (bytes that do not convert become U+FFFD).
std::u32string DecodeSjis(std::string_view sjis);

}  // namespace tsumugi::platform
