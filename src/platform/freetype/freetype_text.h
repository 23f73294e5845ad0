// The text renderer of device contexts over FreeType (monochrome glyphs) and fontconfig (face
// lookup): fonts by face name and cell height with GDI's rules for taking a face, text drawn
// at its cell's top-left in code page 932, extents.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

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
/// The last face of every font's chain of glyph sources: it holds the few code page 932
/// characters the IPA faces lack (0x8794 "∑"). A fixed file, so that no machine picks another.
inline constexpr const char* kLastResortFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The glyphs of a font: the face's own, and for characters it lacks those of the faces after
/// it (the kind's stand-in, then kLastResortFace), each placed in the face's width: the whole
/// em for a two-byte character, half of it for a one-byte one. Resolved glyphs are kept.
class GlyphChain {
 public:
  explicit GlyphChain(std::vector<std::shared_ptr<FontInstance>> faces);
  /// The first face (cell height, ascent, underline).
  FontInstance& Primary() { return *mFaces.front(); }
  /// The glyph that draws a character.
  const Glyph& Get(char32_t c);

 private:
  Glyph Resolve(char32_t c);

  std::vector<std::shared_ptr<FontInstance>> mFaces;
  std::unordered_map<char32_t, Glyph> mGlyphs;
};

/// TextRenderer with FreeType and fontconfig. Drawing is deterministic: the same text, font
/// and surface give the same pixels, with or without a window.
class FreeTypeTextRenderer : public TextRenderer {
 public:
  FreeTypeTextRenderer();
  ~FreeTypeTextRenderer() override;

  /// Creates a font for the request. A face is taken when it is found and carries Japanese
  /// (the JIS code page or kana; the IPA stand-ins always); otherwise the request's fallback
  /// face, then kFallbackFamily.
  std::unique_ptr<Font> CreateFont(const FontRequest& request) override;
  /// The system font (created on first use).
  const Font* DefaultFont() override;
  /// Draws Shift-JIS text with its cell's top-left at (x, y), clipped to the target.
  void TextOut(Surface& target, int x, int y, std::string_view sjis, const Font* font,
               const TextStyle& style) override;
  /// Sum of the advance widths, as drawn, by the cell height.
  TextSize TextExtent(std::string_view sjis, const Font* font) override;
  /// Registers a font file (host path, UTF-8) under every family name its faces carry (any
  /// platform and language, Shift-JIS records included), for this process only. False when it
  /// is no regular file or FreeType cannot use its first face.
  bool AddFontFile(const std::string& path) override;
  /// Forgets the registered files (fonts already made from them keep working).
  void RemoveAddedFonts() override;

  /// The file and face index a font was made from (for tests and diagnostics).
  static FaceLocation LocationOf(const Font* font);

 private:
  using InstanceKey = std::tuple<std::string, int, int, bool, bool, bool>;
  std::shared_ptr<FtFace> Face(const FaceLocation& where);
  bool Usable(const FaceLocation& where);
  FaceLocation FallbackLocation(const std::string& fallbackUtf8);
  std::shared_ptr<FontInstance> Instance(const FaceLocation& where, const InstanceStyle& style);
  std::unique_ptr<Font> MakeFont(const std::string& faceUtf8, const std::string& fallbackUtf8,
                                 const FontRequest& request);
  GlyphChain* ChainOf(const Font* font);

  std::shared_ptr<FtLibrary> mLibrary;
  FaceLookup mLookup;
  std::map<std::pair<std::string, int>, std::shared_ptr<FtFace>> mFaces;
  std::map<std::pair<std::string, int>, bool> mJapanese;
  std::map<InstanceKey, std::shared_ptr<FontInstance>> mInstances;
  std::map<std::vector<InstanceKey>, std::shared_ptr<GlyphChain>> mChains;
  std::unique_ptr<Font> mDefaultFont;
  bool mDefaultTried = false;
};

/// Makes the FreeType text renderer.
std::unique_ptr<TextRenderer> CreateFreeTypeTextRenderer();

/// The family names a face's name table holds (name 1 of every platform and language: UTF-16
/// records, Shift-JIS records of the Windows and Macintosh platforms, Mac Roman), UTF-8, with
/// FreeType's own family name; no name twice.
std::vector<std::string> FaceFamilyNames(FT_Face face);

/// True when GDI would take the face for Shift-JIS text: a Windows bitmap font of the
/// Shift-JIS character set, or an outline face with the JIS code page bit or a kana.
bool FaceSupportsJapanese(FT_Face face);

}  // namespace tsumugi::platform
