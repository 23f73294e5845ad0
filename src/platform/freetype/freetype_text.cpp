// The FreeType text renderer: font objects over shared, cached font instances, text output with
// an opaque or transparent background, extents.
#include "platform/freetype/freetype_text.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/files.h"

namespace tsumugi::platform {

namespace {

// A font object: a handle on a shared instance, plus what is drawn apart from the glyphs.
class FreeTypeFont : public Font {
 public:
  FreeTypeFont(std::shared_ptr<FontInstance> instance, FaceLocation where, bool underline)
      : mInstance(std::move(instance)), mWhere(std::move(where)), mUnderline(underline) {}
  FontInstance* Instance() const { return mInstance.get(); }
  const FaceLocation& Where() const { return mWhere; }
  bool Underline() const { return mUnderline; }

 private:
  std::shared_ptr<FontInstance> mInstance;
  FaceLocation mWhere;
  bool mUnderline;
};

// Instances no font uses any more are dropped once the cache holds this many.
constexpr size_t kInstanceCacheLimit = 48;

// Decodes UTF-8 made by SjisToUtf8; stray bytes it kept become U+FFFD.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int length = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      length = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      cp = c & 0x07;
    }
    bool valid = length > 0 && i + length <= s.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (t & 0x3F);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

}  // namespace

std::u32string DecodeSjis(std::string_view sjis) { return DecodeUtf8(SjisToUtf8(sjis)); }

FreeTypeTextRenderer::FreeTypeTextRenderer() : mLibrary(std::make_shared<FtLibrary>()) {}

FreeTypeTextRenderer::~FreeTypeTextRenderer() = default;

std::shared_ptr<FontInstance> FreeTypeTextRenderer::Instance(const FaceLocation& where,
                                                             const InstanceStyle& style) {
  const auto key = std::make_tuple(where.path, where.index, style.height, style.bold, style.italic,
                                   style.typoMetrics);
  auto it = mInstances.find(key);
  if (it != mInstances.end()) return it->second;

  auto& face = mFaces[{where.path, where.index}];
  if (!face) face = std::make_shared<FtFace>(mLibrary, where.path, where.index);
  if (face->face == nullptr) return nullptr;
  auto instance = std::make_shared<FontInstance>(face, style);
  if (!instance->Ok()) return nullptr;
  if (mInstances.size() >= kInstanceCacheLimit) {
    for (auto i = mInstances.begin(); i != mInstances.end();) {
      i = i->second.use_count() == 1 ? mInstances.erase(i) : std::next(i);
    }
  }
  mInstances.emplace(key, instance);
  return instance;
}

std::unique_ptr<Font> FreeTypeTextRenderer::CreateFont(const FontRequest& request) {
  FaceLocation where;
  std::string fallback = MsFaceSubstitute(SjisToUtf8(request.fallbackSjis));
  if (fallback.empty()) fallback = kFallbackFamily;
  if (!mLookup.Find(SjisToUtf8(request.faceSjis), fallback, where)) return nullptr;
  InstanceStyle style;
  style.height = request.height > 0 ? request.height : kSystemFontHeight;
  style.yenForBackslash = where.msSubstitute;
  style.typoMetrics = where.msSubstitute;
  style.italic = request.italic;
  // Bold is synthesised only for faces that are not bold themselves.
  auto& face = mFaces[{where.path, where.index}];
  if (!face) face = std::make_shared<FtFace>(mLibrary, where.path, where.index);
  const bool faceIsBold = face->face != nullptr && (face->face->style_flags & FT_STYLE_FLAG_BOLD);
  style.bold = request.weight >= 600 && !faceIsBold;
  auto instance = Instance(where, style);
  if (!instance) {
    // The file was found but does not open: the fallback face then.
    if (!mLookup.Find(std::string(), kFallbackFamily, where)) return nullptr;
    style.yenForBackslash = where.msSubstitute;
    style.typoMetrics = where.msSubstitute;
    instance = Instance(where, style);
    if (!instance) return nullptr;
  }
  return std::make_unique<FreeTypeFont>(std::move(instance), where, request.underline);
}

const Font* FreeTypeTextRenderer::DefaultFont() {
  if (!mDefaultTried) {
    mDefaultTried = true;
    FaceLocation where;
    InstanceStyle style;
    style.height = kSystemFontHeight;
    if (mLookup.Find(kSystemFontFamily, kFallbackFamily, where)) {
      style.yenForBackslash = where.msSubstitute;
      style.typoMetrics = where.msSubstitute;
      if (auto instance = Instance(where, style)) {
        mDefaultFont = std::make_unique<FreeTypeFont>(std::move(instance), where, false);
      }
    }
  }
  return mDefaultFont.get();
}

FontInstance* FreeTypeTextRenderer::InstanceOf(const Font* font) {
  if (font == nullptr) font = DefaultFont();
  const auto* own = dynamic_cast<const FreeTypeFont*>(font);
  return own != nullptr ? own->Instance() : nullptr;
}

FaceLocation FreeTypeTextRenderer::LocationOf(const Font* font) {
  const auto* own = dynamic_cast<const FreeTypeFont*>(font);
  return own != nullptr ? own->Where() : FaceLocation{};
}

TextSize FreeTypeTextRenderer::TextExtent(std::string_view sjis, const Font* font) {
  FontInstance* instance = InstanceOf(font);
  if (instance == nullptr) return TextSize{};
  TextSize size;
  size.height = instance->Height();
  for (char32_t cp : DecodeSjis(sjis)) size.width += instance->GetGlyph(cp).advance;
  return size;
}

void FreeTypeTextRenderer::TextOut(Surface& target, int x, int y, std::string_view sjis,
                                   const Font* font, const TextStyle& style) {
  FontInstance* instance = InstanceOf(font);
  if (instance == nullptr) return;
  // Text starting that far off the surface cannot reach it (a run is far shorter than this);
  // leaving early also keeps the position arithmetic below within int.
  constexpr int kFarAway = 1 << 28;
  if (x >= target.Width() || y >= target.Height() || x < -kFarAway || y < -kFarAway) return;
  const std::u32string text = DecodeSjis(sjis);
  const int height = instance->Height();
  const uint16_t ink = RgbTo565(style.r, style.g, style.b);

  // The extent first: the opaque background covers the whole cell box of the run.
  long long width = 0;
  for (char32_t cp : text) width += instance->GetGlyph(cp).advance;
  const int right = static_cast<int>(std::min<long long>(x + width, 1 << 30));
  if (style.opaque) {
    target.Fill(Rect{x, y, right, y + height}, RgbTo565(style.bgR, style.bgG, style.bgB));
  }

  const int baseline = y + instance->Ascent();
  const int surfaceW = target.Width();
  const int surfaceH = target.Height();
  long long pen = x;
  for (char32_t cp : text) {
    if (pen >= surfaceW) break;
    const Glyph& glyph = instance->GetGlyph(cp);
    const long long left = pen + glyph.left;
    const int top = baseline - glyph.top;
    pen += glyph.advance;
    if (glyph.mask.empty() || left + glyph.width <= 0) continue;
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
    const int lineTop = baseline + instance->UnderlineOffset();
    target.Fill(
        Rect{x, lineTop, right, std::min(lineTop + instance->UnderlineThickness(), y + height)},
        ink);
  }
}

bool FreeTypeTextRenderer::AddFontFile(const std::string& path) {
  // The family names come from FreeType itself, so that a file fontconfig cannot index (an
  // old .fon) is still found by the name its face carries.
  std::vector<std::string> families;
  FtFace first(mLibrary, path, 0);
  if (first.face == nullptr) return false;
  const long count = std::clamp<long>(first.face->num_faces, 1, 64);
  for (long i = 0; i < count; ++i) {
    FtFace face(mLibrary, path, static_cast<int>(i));
    families.emplace_back(
        face.face != nullptr && face.face->family_name != nullptr ? face.face->family_name : "");
  }
  return mLookup.AddFile(path, families);
}

void FreeTypeTextRenderer::RemoveAddedFonts() { mLookup.ClearAdded(); }

std::unique_ptr<TextRenderer> CreateFreeTypeTextRenderer() {
  return std::make_unique<FreeTypeTextRenderer>();
}

}  // namespace tsumugi::platform
