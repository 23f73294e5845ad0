// One face at one cell height and style, and its monochrome glyphs rendered by FreeType.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tsumugi::platform {

/// The FreeType library, shared by every face so that it is released last.
struct FtLibrary {
  FT_Library library = nullptr;
  FtLibrary();
  ~FtLibrary();
  FtLibrary(const FtLibrary&) = delete;
  FtLibrary& operator=(const FtLibrary&) = delete;
};

/// An open face, shared by every instance made from it.
struct FtFace {
  std::shared_ptr<FtLibrary> library;
  FT_Face face = nullptr;
  FtFace(std::shared_ptr<FtLibrary> lib, const std::string& path, int index);
  ~FtFace();
  FtFace(const FtFace&) = delete;
  FtFace& operator=(const FtFace&) = delete;
};

/// A rendered glyph: a mask of 0/1 bytes, its offset from the pen on the baseline, its advance.
struct Glyph {
  int left = 0;  ///< from the pen to the mask's left column
  int top = 0;   ///< from the baseline up to the mask's top row
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<uint8_t> mask;
};

/// What an instance is made for.
struct InstanceStyle {
  int height = 16;  ///< cell height in pixels
  bool bold = false;
  bool italic = false;
  /// Size by the typographic ascent and descent instead of the Windows ones. The MS faces'
  /// Windows ascent and descent add up to exactly one em, so their cell height is their size;
  /// the IPA faces that stand in for them get the same size from their typographic metrics.
  bool typoMetrics = false;
};

/// A face sized to a cell height.
class FontInstance {
 public:
  FontInstance(std::shared_ptr<FtFace> face, const InstanceStyle& style);
  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  /// False when the face could not be sized.
  bool Ok() const { return mSize != nullptr; }
  /// Cell height, ascent (cell top to baseline) and the underline's place below the baseline.
  int Height() const { return mStyle.height; }
  int Ascent() const { return mAscent; }
  int UnderlineOffset() const { return mUnderlineOffset; }
  int UnderlineThickness() const { return mUnderlineThickness; }
  /// The em in pixels: the width of a full-width character.
  int EmPixels() const { return mEmPixels; }
  /// The face's glyph index of a character (0: the face has none).
  unsigned GlyphIndex(uint32_t codepoint) const;
  /// Renders a glyph by index (an empty glyph when it cannot be loaded).
  Glyph Render(unsigned index);

 private:
  std::shared_ptr<FtFace> mFace;
  InstanceStyle mStyle;
  FT_Size mSize = nullptr;
  int mAscent = 0;
  int mUnderlineOffset = 1;
  int mUnderlineThickness = 1;
  int mEmPixels = 1;
};

}  // namespace tsumugi::platform
