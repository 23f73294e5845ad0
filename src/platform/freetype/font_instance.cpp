// Monochrome glyph rendering with FreeType: faces sized so that ascent + descent fill the cell
// height (as GDI sizes a font by a positive height), hinted for monochrome output, never
// antialiased; bold and italic made as GDI makes them for faces without those styles.
#include "platform/freetype/font_instance.h"

#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace tsumugi::platform {

FtLibrary::FtLibrary() {
  if (FT_Init_FreeType(&library) != 0) library = nullptr;
}

FtLibrary::~FtLibrary() {
  if (library != nullptr) FT_Done_FreeType(library);
}

FtFace::FtFace(std::shared_ptr<FtLibrary> lib, const std::string& path, int index)
    : library(std::move(lib)) {
  if (library->library == nullptr ||
      FT_New_Face(library->library, path.c_str(), index, &face) != 0) {
    face = nullptr;
  }
}

FtFace::~FtFace() {
  if (face != nullptr) FT_Done_Face(face);
}

FontInstance::FontInstance(std::shared_ptr<FtFace> face, const InstanceStyle& style)
    : mFace(std::move(face)), mStyle(style) {
  mStyle.height = std::clamp(mStyle.height, 1, 1024);
  FT_Face f = mFace->face;
  if (f == nullptr || FT_New_Size(f, &mSize) != 0) {
    mSize = nullptr;
    return;
  }
  FT_Activate_Size(mSize);
  const int height = mStyle.height;
  if (FT_IS_SCALABLE(f)) {
    // The cell is the Windows ascent plus descent of the OS/2 table where there is one.
    int ascender = f->ascender;
    int descender = -f->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    if (os2 != nullptr && mStyle.typoMetrics && os2->sTypoAscender - os2->sTypoDescender > 0) {
      ascender = os2->sTypoAscender;
      descender = -os2->sTypoDescender;
    } else if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
      ascender = os2->usWinAscent;
      descender = os2->usWinDescent;
    }
    if (ascender + descender <= 0) {
      ascender = f->units_per_EM;
      descender = 0;
    }
    const int cell = ascender + descender;
    const long ppem =
        std::max<long>(1, std::lround(static_cast<double>(height) * f->units_per_EM / cell));
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(ppem)) != 0) {
      FT_Done_Size(mSize);
      mSize = nullptr;
      return;
    }
    mAscent = static_cast<int>(std::lround(static_cast<double>(height) * ascender / cell));
    mEmPixels = static_cast<int>(ppem);
    const double scale = static_cast<double>(ppem) / f->units_per_EM;
    mUnderlineOffset = std::max(1, static_cast<int>(std::lround(-f->underline_position * scale)));
    mUnderlineThickness =
        std::max(1, static_cast<int>(std::lround(f->underline_thickness * scale)));
  } else if (f->num_fixed_sizes > 0) {
    // A bitmap face: the strike nearest the cell height.
    int best = 0;
    for (int i = 1; i < f->num_fixed_sizes; ++i) {
      if (std::abs(f->available_sizes[i].height - height) <
          std::abs(f->available_sizes[best].height - height)) {
        best = i;
      }
    }
    if (FT_Select_Size(f, best) != 0) {
      FT_Done_Size(mSize);
      mSize = nullptr;
      return;
    }
    mAscent = static_cast<int>(f->size->metrics.ascender >> 6);
    mEmPixels = f->size->metrics.x_ppem > 0 ? static_cast<int>(f->size->metrics.x_ppem) : height;
    if (mAscent <= 0 || mAscent > height) mAscent = height * 4 / 5;
  } else {
    FT_Done_Size(mSize);
    mSize = nullptr;
    return;
  }
  mUnderlineOffset = std::min(mUnderlineOffset, std::max(0, height - mAscent - 1));
}

FontInstance::~FontInstance() {
  if (mSize != nullptr) FT_Done_Size(mSize);
}

unsigned FontInstance::GlyphIndex(uint32_t codepoint) const {
  if (mSize == nullptr) return 0;
  return FT_Get_Char_Index(mFace->face, codepoint);
}

Glyph FontInstance::Render(unsigned index) {
  Glyph glyph;
  if (mSize == nullptr) return glyph;
  FT_Face f = mFace->face;
  FT_Activate_Size(mSize);
  // No kerning and no shaping: each character is its own glyph at its own integer advance, as
  // GDI's TextOut places them.
  if (FT_Load_Glyph(f, index, FT_LOAD_TARGET_MONO) != 0) return glyph;
  FT_GlyphSlot slot = f->glyph;
  if (mStyle.italic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // The slant of a synthesised italic (about 12 degrees), leaning around the baseline.
    FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
    return glyph;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  // A synthesised bold is the glyph drawn twice, one pixel apart, and one pixel wider.
  const int extra = mStyle.bold ? 1 : 0;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.width = static_cast<int>(bitmap.width) + (bitmap.width > 0 ? extra : 0);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) + extra;
  glyph.mask.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* out = glyph.mask.data() + static_cast<size_t>(y) * glyph.width;
    for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
      bool on = false;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        on = (row[x >> 3] & (0x80 >> (x & 7))) != 0;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        // Embedded grey strikes: a fixed threshold keeps the output two-coloured.
        on = row[x] >= 128;
      }
      if (on) {
        out[x] = 1;
        if (extra) out[x + 1] = 1;
      }
    }
  }
  return glyph;
}

}  // namespace tsumugi::platform
