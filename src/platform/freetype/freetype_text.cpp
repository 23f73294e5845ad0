// The FreeType text renderer: faces taken by GDI's rules, font objects over shared glyph
// chains, text output in code page 932 with an opaque or transparent background, extents.
#include "platform/freetype/freetype_text.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H

#include <sys/stat.h>

#include <algorithm>

#include "platform/encoding.h"
#include "platform/freetype/cp932_text.h"

namespace tsumugi::platform {

namespace {

// A font object: a handle on a shared glyph chain, plus what is drawn apart from the glyphs.
class FreeTypeFont : public Font {
 public:
  FreeTypeFont(std::shared_ptr<GlyphChain> chain, FaceLocation where, bool underline)
      : mChain(std::move(chain)), mWhere(std::move(where)), mUnderline(underline) {}
  // The pointer is borrowed: it stays valid as long as this font object lives, because mChain
  // holds the chain.
  GlyphChain* Chain() const { return mChain.get(); }
  const FaceLocation& Where() const { return mWhere; }
  bool Underline() const { return mUnderline; }

 private:
  // Holding a share here raises the use count above one, which is what keeps DropUnused from
  // discarding the chain while a font still needs it.
  std::shared_ptr<GlyphChain> mChain;
  // Location of the primary face, which may be the fallback when the requested face could not be
  // used; lender faces are not recorded here.
  FaceLocation mWhere;
  bool mUnderline;
};

// Chains and instances no font uses any more are dropped once a cache holds this many.
constexpr size_t kCacheLimit = 48;

// Most faces of one collection that are registered; a file claiming more is cut there.
constexpr long kMaxCollectionFaces = 64;

// A use count of 1 means the map itself is the last owner. The limit is soft: if all 48 entries
// are in use, nothing is erased and the map grows past it. Chains own their instances, so an
// instance becomes droppable only after the chains holding it are gone, often on a later pass.
template <typename Map>
void DropUnused(Map& map) {
  if (map.size() < kCacheLimit) return;
  for (auto i = map.begin(); i != map.end();) {
    i = i->second.use_count() == 1 ? map.erase(i) : std::next(i);
  }
}

// Converts big-endian UTF-16 name bytes to UTF-8, ending at the first zero unit. The bound i + 1 <
// length ignores an odd last byte and handles a length of zero.
std::string Utf16BeToUtf8(const FT_Byte* bytes, FT_UInt length) {
  std::string out;
  for (FT_UInt i = 0; i + 1 < length; i += 2) {
    uint32_t cp = (bytes[i] << 8) | bytes[i + 1];
    // A high surrogate joins the next unit only if that unit lies fully inside the buffer and is a
    // low surrogate. For example D842 DFB7 gives 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7, and the
    // extra i += 2 steps over the second unit.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < length) {
      const uint32_t low = (bytes[i + 2] << 8) | bytes[i + 3];
      if (low >= 0xDC00 && low < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (cp == 0) break;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // For example U+3042 becomes E3 81 82: 3 from the top four bits, 1 from the middle six, 2
      // from the low six.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Shift-JIS name bytes; the Windows platform's Shift-JIS records hold each character in a
// 16-bit unit, a one-byte character with a zero high byte.
std::string SjisNameToUtf8(const FT_Byte* bytes, FT_UInt length, bool sixteenBitUnits) {
  std::string sjis;
  for (FT_UInt i = 0; i < length; ++i) {
    if (bytes[i] == 0) {
      // In 16-bit units a zero is the padding of a one-byte character, so 00 41 83 65 shrinks to
      // 41 83 65. In plain byte strings a zero ends the name instead.
      if (sixteenBitUnits) continue;
      break;
    }
    sjis.push_back(static_cast<char>(bytes[i]));
  }
  std::string utf8;
  // A name that does not convert becomes empty, and FaceFamilyNames drops empty names, so one bad
  // record does not spoil the others.
  if (!SjisToUtf8(sjis, utf8)) return std::string();
  return utf8;
}

// Picks the decoder from the record's platform and encoding ids, since the same bytes mean
// different text under each pair. An empty result stands for an encoding not handled here or a
// name that could not be converted.
std::string NameToUtf8(const FT_SfntName& name) {
  switch (name.platform_id) {
    case TT_PLATFORM_APPLE_UNICODE:
      return Utf16BeToUtf8(name.string, name.string_len);
    case TT_PLATFORM_MICROSOFT:
      if (name.encoding_id == TT_MS_ID_SJIS) {
        return SjisNameToUtf8(name.string, name.string_len, true);
      }
      if (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_UCS_4 ||
          name.encoding_id == TT_MS_ID_SYMBOL_CS) {
        return Utf16BeToUtf8(name.string, name.string_len);
      }
      return std::string();
    case TT_PLATFORM_MACINTOSH:
      if (name.encoding_id == TT_MAC_ID_JAPANESE) {
        return SjisNameToUtf8(name.string, name.string_len, false);
      }
      if (name.encoding_id == TT_MAC_ID_ROMAN) {
        // ASCII names only: Mac Roman's upper half is rare in family names.
        std::string out;
        for (FT_UInt i = 0; i < name.string_len; ++i) {
          if (name.string[i] == 0 || name.string[i] >= 0x80) return std::string();
          out.push_back(static_cast<char>(name.string[i]));
        }
        return out;
      }
      return std::string();
    default:
      return std::string();
  }
}

}  // namespace

// Collects the family names in table order without exact duplicates. The result feeds
// FaceLookup::AddFile, where each name becomes a way to find the face.
std::vector<std::string> FaceFamilyNames(FT_Face face) {
  std::vector<std::string> names;
  auto add = [&names](std::string name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(std::move(name));
    }
  };
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != TT_NAME_ID_FONT_FAMILY) continue;
    add(NameToUtf8(name));
  }
  // Formats without an sfnt name table, such as .fon, report a count of zero above, so this is
  // where their name comes from. For other faces it is usually a duplicate that add filters out.
  if (face->family_name != nullptr) add(face->family_name);
  return names;
}

// Tests run from the most explicit statement to the weakest. A Windows FNT face is judged by its
// charset alone; otherwise a set code page bit accepts the face, while a clear bit does not reject
// it but leaves the decision to the glyph test.
bool FaceSupportsJapanese(FT_Face face) {
  FT_WinFNT_HeaderRec header;
  if (FT_Get_WinFNT_Header(face, &header) == 0) return header.charset == FT_WinFNT_ID_CP932;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  constexpr FT_ULong kJisCodePage = 1UL << 17;
  // FreeType marks an absent OS/2 table with version 0xFFFF, and the code page ranges exist from
  // version 1 on, so both checks must pass before the field means anything.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->version >= 1 &&
      (os2->ulCodePageRange1 & kJisCodePage) != 0) {
    return true;
  }
  // Hiragana あ, katakana ア or half-width ｱ: having a glyph for one of them is enough, which admits
  // kana-only faces.
  return FT_Get_Char_Index(face, 0x3042) != 0 || FT_Get_Char_Index(face, 0x30A2) != 0 ||
         FT_Get_Char_Index(face, 0xFF71) != 0;
}

// The list must not be empty, as Resolve takes its front as the primary face. MakeFont ensures
// this by starting the list with the primary instance; the order of the rest is the order of
// borrowing.
GlyphChain::GlyphChain(std::vector<std::shared_ptr<FontInstance>> faces)
    : mFaces(std::move(faces)) {}

const Glyph& GlyphChain::Get(char32_t c) {
  auto it = mGlyphs.find(c);
  if (it != mGlyphs.end()) return it->second;
  // The missing-character glyph is stored under c as well, so a character that no face has is
  // searched for once per chain.
  return mGlyphs.emplace(c, Resolve(c)).first->second;
}

Glyph GlyphChain::Resolve(char32_t c) {
  FontInstance& primary = *mFaces.front();
  if (const unsigned index = primary.GlyphIndex(c); index != 0) return primary.Render(index);
  for (size_t i = 1; i < mFaces.size(); ++i) {
    const unsigned index = mFaces[i]->GlyphIndex(c);
    if (index == 0) continue;
    // A borrowed glyph keeps the text's rhythm: it is centred in the width the face gives
    // the character, whatever its own advance.
    Glyph glyph = mFaces[i]->Render(index);
    // With an em of 16 pixels, a half-width kana gets a slot of 8. A borrowed glyph advancing 10
    // then moves left by one, (8 - 10) / 2, and advances 8; a full-width one advancing 12 moves
    // right by 2 and advances 16.
    const int slot = IsSingleByteChar(c) ? primary.EmPixels() / 2 : primary.EmPixels();
    glyph.left += (slot - glyph.advance) / 2;
    glyph.advance = slot;
    return glyph;
  }
  // No face has it: the face's own "missing" glyph.
  return primary.Render(0);
}

FreeTypeTextRenderer::FreeTypeTextRenderer() : mLibrary(std::make_shared<FtLibrary>()) {}

FreeTypeTextRenderer::~FreeTypeTextRenderer() = default;

std::shared_ptr<FtFace> FreeTypeTextRenderer::Face(const FaceLocation& where) {
  auto& face = mFaces[{where.path, where.index}];
  // A failed open is kept too, as an FtFace whose inner face is null, so the file is not tried
  // again. Callers therefore have to test face->face, not the shared pointer.
  if (!face) face = std::make_shared<FtFace>(mLibrary, where.path, where.index);
  return face;
}

bool FreeTypeTextRenderer::Usable(const FaceLocation& where) {
  auto face = Face(where);
  if (face->face == nullptr) return false;
  if (where.standIn) return true;
  auto [it, fresh] = mJapanese.try_emplace({where.path, where.index}, false);
  if (fresh) it->second = FaceSupportsJapanese(face->face);
  return it->second;
}

FaceLocation FreeTypeTextRenderer::FallbackLocation(const std::string& fallbackUtf8) {
  FaceLocation where;
  if (mLookup.FindStandIn(fallbackUtf8, where) && Usable(where)) return where;
  if (mLookup.Find(fallbackUtf8, where) && Usable(where)) return where;
  if (mLookup.FindStandIn(kFallbackFamily, where) && Usable(where)) return where;
  return FaceLocation{};
}

std::shared_ptr<FontInstance> FreeTypeTextRenderer::Instance(const FaceLocation& where,
                                                             const InstanceStyle& style) {
  // Everything that changes the rendered pixels belongs in this key; a style field left out would
  // make fonts share the wrong glyphs.
  const InstanceKey key{where.path, where.index,  style.height,
                        style.bold, style.italic, style.typoMetrics};
  auto it = mInstances.find(key);
  if (it != mInstances.end()) return it->second;
  auto face = Face(where);
  if (face->face == nullptr) return nullptr;
  auto instance = std::make_shared<FontInstance>(face, style);
  // Failures are not cached, so a null result is worked out again on the next request for the same
  // key.
  if (!instance->Ok()) return nullptr;
  DropUnused(mInstances);
  mInstances.emplace(key, instance);
  return instance;
}

// Chooses the primary face, adds faces that can lend it glyphs, then finds or builds the chain for
// that exact list. Returns null when neither the requested face nor the fallback gives a usable
// instance.
std::unique_ptr<Font> FreeTypeTextRenderer::MakeFont(const std::string& faceUtf8,
                                                     const std::string& fallbackUtf8,
                                                     const FontRequest& request) {
  InstanceStyle style;
  style.height = request.height > 0 ? request.height : kSystemFontHeight;
  style.italic = request.italic;
  auto styleFor = [&](const FaceLocation& where) {
    InstanceStyle s = style;
    s.typoMetrics = where.standIn;
    // Bold is synthesised only for faces that are not bold themselves.
    auto face = Face(where);
    const bool faceIsBold =
        face->face != nullptr && (face->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    // Weight 700 on a regular face sets s.bold and thickens the glyphs; on a face already flagged
    // bold it stays false, so the strokes are not thickened twice.
    s.bold = request.weight >= 600 && !faceIsBold;
    return s;
  };

  const FaceLocation fallback = FallbackLocation(fallbackUtf8);
  FaceLocation where;
  std::shared_ptr<FontInstance> primary;
  if (mLookup.Find(faceUtf8, where) && Usable(where)) primary = Instance(where, styleFor(where));
  if (!primary && !fallback.path.empty()) {
    where = fallback;
    primary = Instance(where, styleFor(where));
  }
  if (!primary) return nullptr;

  // Computed again from where, which may have become the fallback by now, so that the key
  // describes the face really used.
  const InstanceStyle primaryStyle = styleFor(where);
  std::vector<std::shared_ptr<FontInstance>> faces{primary};
  std::vector<InstanceKey> key{{where.path, where.index, primaryStyle.height, primaryStyle.bold,
                                primaryStyle.italic, primaryStyle.typoMetrics}};
  // Faces already in the list are skipped by path and index, as when the primary is the fallback
  // itself. A lender that cannot be opened or sized is left out of both faces and key, which keeps
  // the two in step.
  auto lend = [&](const FaceLocation& lender) {
    if (lender.path.empty()) return;
    for (const InstanceKey& k : key) {
      if (std::get<0>(k) == lender.path && std::get<1>(k) == lender.index) return;
    }
    const InstanceStyle s = styleFor(lender);
    if (auto instance = Instance(lender, s)) {
      faces.push_back(instance);
      key.emplace_back(lender.path, lender.index, s.height, s.bold, s.italic, s.typoMetrics);
    }
  };
  lend(fallback);
  lend(FaceLocation{kLastResortFace, 0, false});

  std::shared_ptr<GlyphChain> chain;
  // On a hit the faces gathered above are discarded and the glyphs already rendered are reused.
  // Underline is not part of the key, so fonts differing only in it share one chain.
  if (auto it = mChains.find(key); it != mChains.end()) {
    chain = it->second;
  } else {
    chain = std::make_shared<GlyphChain>(std::move(faces));
    DropUnused(mChains);
    mChains.emplace(key, chain);
  }
  return std::make_unique<FreeTypeFont>(std::move(chain), where, request.underline);
}

std::unique_ptr<Font> FreeTypeTextRenderer::CreateFont(const FontRequest& request) {
  return MakeFont(SjisToUtf8(request.faceSjis), SjisToUtf8(request.fallbackSjis), request);
}

const Font* FreeTypeTextRenderer::DefaultFont() {
  if (!mDefaultTried) {
    // Set before the attempt, so that a failure also counts: later calls return null at once
    // instead of repeating the search.
    mDefaultTried = true;
    FontRequest request;
    request.height = kSystemFontHeight;
    mDefaultFont = MakeFont(kSystemFontFamily, kFallbackFamily, request);
  }
  return mDefaultFont.get();
}

// A null font means the default font. The result is null when there is no default font or the
// object is not a FreeTypeFont, and callers then measure zero or draw nothing.
GlyphChain* FreeTypeTextRenderer::ChainOf(const Font* font) {
  if (font == nullptr) font = DefaultFont();
  const auto* own = dynamic_cast<const FreeTypeFont*>(font);
  return own != nullptr ? own->Chain() : nullptr;
}

// Unlike ChainOf, a null font is not replaced by the default here; it gives an empty location.
FaceLocation FreeTypeTextRenderer::LocationOf(const Font* font) {
  const auto* own = dynamic_cast<const FreeTypeFont*>(font);
  return own != nullptr ? own->Where() : FaceLocation{};
}

TextSize FreeTypeTextRenderer::TextExtent(std::string_view sjis, const Font* font) {
  GlyphChain* chain = ChainOf(font);
  if (chain == nullptr) return TextSize{};
  TextSize size;
  size.height = chain->Primary().Height();
  long long width = 0;
  // The width is the sum of advances, not the extent of the ink, and agrees with the run width
  // TextOut uses for its background. It is added up in long long and capped at 1 << 30 to fit an
  // int.
  for (char32_t c : DecodeCp932(sjis)) width += chain->Get(c).advance;
  size.width = static_cast<int>(std::min<long long>(width, 1 << 30));
  return size;
}

void FreeTypeTextRenderer::TextOut(Surface& target, int x, int y, std::string_view sjis,
                                   const Font* font, const TextStyle& style) {
  GlyphChain* chain = ChainOf(font);
  if (chain == nullptr) return;
  // Text starting that far off the surface cannot reach it (a run is far shorter than this);
  // leaving early also keeps the position arithmetic below within int.
  constexpr int kFarAway = 1 << 28;
  if (x >= target.Width() || y >= target.Height() || x < -kFarAway || y < -kFarAway) return;
  const std::u32string text = DecodeCp932(sjis);
  FontInstance& primary = chain->Primary();
  const int height = primary.Height();
  const uint16_t ink = RgbTo565(style.r, style.g, style.b);

  // The extent first: the opaque background covers the whole cell box of the run.
  long long width = 0;
  for (char32_t c : text) width += chain->Get(c).advance;
  const int right = static_cast<int>(std::min<long long>(x + width, 1 << 30));
  // The background must come before the glyphs, or it would paint over them.
  if (style.opaque) {
    target.Fill(Rect{x, y, right, y + height}, RgbTo565(style.bgR, style.bgG, style.bgB));
  }

  const int baseline = y + primary.Ascent();
  const int surfaceW = target.Width();
  const int surfaceH = target.Height();
  long long pen = x;
  for (char32_t c : text) {
    if (pen >= surfaceW) break;
    const Glyph& glyph = chain->Get(c);
    const long long left = pen + glyph.left;
    const int top = baseline - glyph.top;
    // The pen moves before the visibility test below, so blanks and glyphs off the left edge still
    // take up their room.
    pen += glyph.advance;
    if (glyph.mask.empty() || left + glyph.width <= 0 || left >= surfaceW) continue;
    // Clips the mask to the surface. With left = -3 and a width of 10, x0 is 3, so mask columns 3
    // to 9 land on surface columns 0 to 6. Rows work the same way, and a glyph wholly above or
    // below gives y1 <= y0 and draws nothing.
    const int x0 = static_cast<int>(std::max<long long>(0, -left));
    const int x1 = static_cast<int>(std::min<long long>(glyph.width, surfaceW - left));
    const int y0 = std::max(0, -top);
    const int y1 = std::min(glyph.rows, surfaceH - top);
    for (int gy = y0; gy < y1; ++gy) {
      const uint8_t* mask = glyph.mask.data() + static_cast<size_t>(gy) * glyph.width;
      uint16_t* row = target.Row(top + gy) + left;
      for (int gx = x0; gx < x1; ++gx) {
        if (mask[gx]) row[gx] = ink;
      }
    }
  }

  const Font* effective = font != nullptr ? font : DefaultFont();
  const auto* own = dynamic_cast<const FreeTypeFont*>(effective);
  if (own != nullptr && own->Underline()) {
    const int lineTop = baseline + primary.UnderlineOffset();
    // One bar under the whole run, in the primary face's metrics even where glyphs were borrowed,
    // cut at the cell's bottom. With y 0, height 16, ascent 14, offset 1 and thickness 2 it starts
    // at row 15 and keeps one row of its two.
    target.Fill(
        Rect{x, lineTop, right, std::min(lineTop + primary.UnderlineThickness(), y + height)}, ink);
  }
}

bool FreeTypeTextRenderer::AddFontFile(const std::string& path) {
  // Only a regular file: FreeType would wait for ever on a FIFO, and a folder is no font.
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
    return false;
  }
  FtFace first(mLibrary, path, 0);
  if (first.face == nullptr) return false;
  // A face whose glyphs cannot be read (a file cut short after its tables' directory) is no
  // font either.
  if (FT_IS_SCALABLE(first.face)) {
    // A size must be set before a glyph can be loaded. Glyph 0 serves as the sample because it
    // needs no character map. Bitmap faces skip this, as they may have no strike of 16 pixels.
    if (FT_Set_Pixel_Sizes(first.face, 0, 16) != 0 ||
        FT_Load_Glyph(first.face, 0, FT_LOAD_TARGET_MONO) != 0) {
      return false;
    }
  }
  // The family names come from the name tables themselves, so that a face is found by each of
  // its names (English, Japanese, Shift-JIS records) and a file fontconfig cannot index (an old
  // .fon) is still found by the name its face carries.
  const long count = std::clamp<long>(first.face->num_faces, 1, kMaxCollectionFaces);
  std::vector<std::vector<std::string>> families;
  families.push_back(FaceFamilyNames(first.face));
  for (long i = 1; i < count; ++i) {
    FtFace face(mLibrary, path, static_cast<int>(i));
    // A face that fails to open still adds an empty list, because AddFile takes the position in
    // families as the face index.
    families.push_back(face.face != nullptr ? FaceFamilyNames(face.face)
                                            : std::vector<std::string>{});
  }
  // The faces opened here close on return and Face opens the path again when a font is made, so
  // the file has to stay in place.
  mLookup.AddFile(path, families);
  return true;
}

// Fonts already made go on drawing, since their chains own the open faces; what changes is the
// outcome of later name lookups.
void FreeTypeTextRenderer::RemoveAddedFonts() { mLookup.ClearAdded(); }

std::unique_ptr<TextRenderer> CreateFreeTypeTextRenderer() {
  return std::make_unique<FreeTypeTextRenderer>();
}

}  // namespace tsumugi::platform
