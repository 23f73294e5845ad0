// The FreeType renderer: face mapping, monochrome output, extents, background, clipping.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/freetype/cp932_text.h"
#include "platform/freetype/freetype_text.h"
#include "platform/sjis_literal.h"

namespace tsumugi::platform {
namespace {

class TextTest : public ::testing::Test {
 protected:
  static FreeTypeTextRenderer& Renderer() {
    static FreeTypeTextRenderer renderer;
    return renderer;
  }
  // The name of the font file behind a font, through any links.
  static std::string FileOf(const Font* font) {
    return std::filesystem::canonical(FreeTypeTextRenderer::LocationOf(font).path)
        .filename()
        .string();
  }
  static std::set<uint16_t> Colours(const Surface& s) {
    return std::set<uint16_t>(s.Pixels(), s.Pixels() + s.Width() * s.Height());
  }
};

TEST_F(TextTest, MsFaceNamesMapToIpaFaces) {
  struct Case {
    const char* face;  // Shift-JIS
    const char* file;  // expected font file name
  };
  const Case cases[] = {
      {u8"ＭＳ Ｐゴシック"_sj, "ipagp.ttf"}, {u8"ＭＳ ゴシック"_sj, "ipag.ttf"},
      {u8"ＭＳ Ｐ明朝"_sj, "ipamp.ttf"},     {u8"ＭＳ 明朝"_sj, "ipam.ttf"},
      {"no such face", "ipagp.ttf"},         {"", "ipagp.ttf"},
  };
  for (const Case& c : cases) {
    auto font = Renderer().CreateFont(FontRequest{c.face, 18});
    ASSERT_TRUE(font) << c.face;
    EXPECT_EQ(FileOf(font.get()), c.file) << c.face;
  }
  EXPECT_EQ(FileOf(Renderer().DefaultFont()), "ipag.ttf");
}

TEST_F(TextTest, DrawsOnlyTextAndBackgroundColoursInsideTheCell) {
  auto font = Renderer().CreateFont(FontRequest{u8"ＭＳ ゴシック"_sj, 20});
  Surface s(200, 60);
  s.FillAll(RgbTo565(0, 0, 255));
  TextStyle style;
  style.r = 255;
  style.bgR = 0, style.bgG = 128, style.bgB = 0;
  const char* text = u8"あA漢"_sj;
  Renderer().TextOut(s, 10, 15, text, font.get(), style);
  const TextSize size = Renderer().TextExtent(text, font.get());
  EXPECT_EQ(size.height, 20);
  EXPECT_EQ(size.width, 50);  // fixed pitch: two full-width and one half-width cell

  const uint16_t ink = RgbTo565(255, 0, 0);
  const uint16_t paper = RgbTo565(0, 128, 0);
  int inked = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint16_t p = s.Row(y)[x];
      const bool inCell = x >= 10 && x < 10 + size.width && y >= 15 && y < 15 + size.height;
      if (inCell) {
        ASSERT_TRUE(p == ink || p == paper) << x << "," << y;  // monochrome: nothing between
        inked += p == ink;
      } else {
        ASSERT_EQ(p, RgbTo565(0, 0, 255)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(inked, 40);
}

TEST_F(TextTest, TransparentBackgroundAndClippingAtEveryEdge) {
  const Font* font = Renderer().DefaultFont();
  TextStyle style;
  style.opaque = false;
  const std::pair<int, int> places[] = {{-7, -5}, {30, 10},           {-1000, 0},        {0, 5000},
                                        {38, 12}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  for (const auto& [x, y] : places) {
    Surface s(40, 20);
    s.FillAll(7);
    Renderer().TextOut(s, x, y, u8"テスト文字列テスト文字列"_sj, font, style);
    const auto colours = Colours(s);
    for (uint16_t c : colours) EXPECT_TRUE(c == 7 || c == 0) << x << "," << y;
  }
  Surface s(40, 20);
  s.FillAll(7);
  Renderer().TextOut(s, 2, 2, u8"字"_sj, font, style);
  EXPECT_EQ(Colours(s), (std::set<uint16_t>{0, 7}));
}

TEST_F(TextTest, ExtentGrowsWithTextAndProportionalFacesDiffer) {
  auto proportional = Renderer().CreateFont(FontRequest{u8"ＭＳ Ｐゴシック"_sj, 16});
  const int one = Renderer().TextExtent("i", proportional.get()).width;
  const int wide = Renderer().TextExtent("W", proportional.get()).width;
  EXPECT_LT(one, wide);
  EXPECT_EQ(Renderer().TextExtent("", proportional.get()).width, 0);
  EXPECT_EQ(Renderer().TextExtent("ii", proportional.get()).width, 2 * one);
  auto bold = Renderer().CreateFont(FontRequest{u8"ＭＳ ゴシック"_sj, 16, 700});
  auto normal = Renderer().CreateFont(FontRequest{u8"ＭＳ ゴシック"_sj, 16});
  EXPECT_EQ(Renderer().TextExtent("ab", bold.get()).width,
            Renderer().TextExtent("ab", normal.get()).width + 2);
}

TEST_F(TextTest, SameTextGivesTheSamePixels) {
  auto a = Renderer().CreateFont(FontRequest{u8"ＭＳ 明朝"_sj, 24});
  auto b = Renderer().CreateFont(FontRequest{u8"ＭＳ 明朝"_sj, 24});
  Surface first(300, 40);
  Surface second(300, 40);
  Renderer().TextOut(first, 3, 4, u8"同じ絵になる\\100"_sj, a.get(), TextStyle{});
  Renderer().TextOut(second, 3, 4, u8"同じ絵になる\\100"_sj, b.get(), TextStyle{});
  EXPECT_TRUE(std::equal(first.Pixels(), first.Pixels() + 300 * 40, second.Pixels()));
}

TEST_F(TextTest, AddedFontFileIsFoundByItsFamilyName) {
  FreeTypeTextRenderer renderer;
  const char* file = "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf";
  EXPECT_FALSE(renderer.AddFontFile("/no/such/font.ttf"));
  ASSERT_TRUE(renderer.AddFontFile(file));
  auto font = renderer.CreateFont(FontRequest{u8"IPA P明朝"_sj, 16});
  EXPECT_EQ(FreeTypeTextRenderer::LocationOf(font.get()).path, file);
  renderer.RemoveAddedFonts();
}

// The bounding box of the pixels of one colour (left, top, right, bottom; right < left when none).
std::array<int, 4> InkBox(const Surface& s, uint16_t ink) {
  std::array<int, 4> box{s.Width(), s.Height(), -1, -1};
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.Row(y)[x] != ink) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box;
}

TEST_F(TextTest, BackslashIsAHalfWidthYenInTheStandIns) {
  const char* fixed[] = {u8"ＭＳ ゴシック"_sj, u8"ＭＳ 明朝"_sj};
  const char* proportional[] = {u8"ＭＳ Ｐゴシック"_sj, u8"ＭＳ Ｐ明朝"_sj};
  for (int height : {8, 18, 80}) {
    for (const char* face : fixed) {
      auto font = Renderer().CreateFont(FontRequest{face, height});
      EXPECT_EQ(Renderer().TextExtent("\\", font.get()).width, height / 2) << face << height;
    }
    for (const char* face : proportional) {
      auto font = Renderer().CreateFont(FontRequest{face, height});
      EXPECT_LT(Renderer().TextExtent("\\", font.get()).width,
                Renderer().TextExtent(u8"￥"_sj, font.get()).width)
          << face << height;
    }
  }
  // A yen is symmetric about its stem, a backslash is not.
  auto font = Renderer().CreateFont(FontRequest{u8"ＭＳ ゴシック"_sj, 18});
  Surface s(20, 20);
  s.FillAll(RgbTo565(255, 255, 255));
  Renderer().TextOut(s, 0, 0, "\\", font.get(), TextStyle{});
  const auto box = InkBox(s, 0);
  int mirrored = 0;
  int inked = 0;
  for (int y = box[1]; y <= box[3]; ++y) {
    for (int x = box[0]; x <= box[2]; ++x) {
      if (s.Row(y)[x] != 0) continue;
      ++inked;
      mirrored += s.Row(y)[box[0] + box[2] - x] == 0;
    }
  }
  EXPECT_GT(mirrored * 10, inked * 9);
}

TEST_F(TextTest, MissingGlyphsAreBorrowedAndDrawnInTheFacesWidth) {
  // IPA lacks "∑" (0x8794): it comes from DejaVu Sans, in the full width of the face.
  for (int height : {8, 18, 80}) {
    auto font = Renderer().CreateFont(FontRequest{u8"ＭＳ ゴシック"_sj, height});
    EXPECT_EQ(Renderer().TextExtent("\x87\x94", font.get()).width, height);
    Surface s(3 * height, 2 * height);
    s.FillAll(RgbTo565(255, 255, 255));
    Renderer().TextOut(s, height, 0, "\x87\x94", font.get(), TextStyle{});
    const auto box = InkBox(s, 0);
    EXPECT_GE(box[0], height) << height;
    EXPECT_LT(box[2], 2 * height) << height;
  }
  // A game face that lacks a letter borrows it from the request's fallback face.
  FreeTypeTextRenderer renderer;
  const std::string file = ::testing::TempDir() + "cut_letter.ttf";
  const std::string command = std::string("/usr/bin/python3 ") + TSUMUGI_SOURCE_DIR +
                              "/tests/tools/make_test_font.py "
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf " +
                              file + " --family 'Cut Letter' --kana --cut B";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(renderer.AddFontFile(file));
  FontRequest request{"Cut Letter", 18};
  request.fallbackSjis = u8"ＭＳ ゴシック"_sj;
  auto font = renderer.CreateFont(request);
  EXPECT_EQ(FreeTypeTextRenderer::LocationOf(font.get()).path, file);
  // The face's em at a cell of 18 is 15 pixels (DejaVu's Windows ascent and descent are 2384
  // units of its 2048): a borrowed one-byte letter takes half of it.
  EXPECT_EQ(renderer.TextExtent("B", font.get()).width, 7);
  auto standIn = renderer.CreateFont(FontRequest{u8"ＭＳ ゴシック"_sj, 18});
  Surface borrowed(40, 20);
  Surface own(40, 20);
  borrowed.FillAll(RgbTo565(255, 255, 255));
  own.FillAll(RgbTo565(255, 255, 255));
  renderer.TextOut(borrowed, 10, 0, "B", font.get(), TextStyle{});
  renderer.TextOut(own, 10, 0, "B", standIn.get(), TextStyle{});
  const auto a = InkBox(borrowed, 0);
  const auto b = InkBox(own, 0);
  EXPECT_EQ(a[2] - a[0], b[2] - b[0]);  // the stand-in's glyph, moved to the face's baseline
  EXPECT_EQ(a[3] - a[1], b[3] - b[1]);
  renderer.RemoveAddedFonts();
}

TEST_F(TextTest, RubyAndMarkupSignsDrawAsWritten) {
  auto font = Renderer().CreateFont(FontRequest{u8"ＭＳ Ｐゴシック"_sj, 18});
  const char* parts[] = {u8"｜"_sj, u8"漢"_sj, u8"《"_sj, u8"か"_sj, u8"ん"_sj, u8"》"_sj, "<b>"};
  int sum = 0;
  for (const char* part : parts) sum += Renderer().TextExtent(part, font.get()).width;
  EXPECT_EQ(Renderer().TextExtent(u8"｜漢《かん》<b>"_sj, font.get()).width, sum);
}

// Every character code page 932 defines, as Shift-JIS bytes: the one-byte ones, then every
// two-byte code that is not user-defined and decodes to a character of its own.
std::vector<std::string> Cp932Codes() {
  std::vector<std::string> codes;
  for (int c = 0x21; c <= 0x7E; ++c) codes.emplace_back(1, static_cast<char>(c));
  for (int c = 0xA1; c <= 0xDF; ++c) codes.emplace_back(1, static_cast<char>(c));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u32string decoded = DecodeCp932(code);
      if (decoded.size() != 1) continue;
      if (decoded[0] == kCp932DefaultChar && !(lead == 0x81 && trail == 0x45)) continue;
      if (lead == 0x81 && trail == 0x40) continue;  // the ideographic space draws nothing
      codes.push_back(code);
    }
  }
  return codes;
}

TEST_F(TextTest, Cp932IsDecodedWhole) {
  struct Case {
    std::string sjis;
    std::u32string expected;
  };
  const Case cases[] = {
      {"\\", U"\\"},                          // 0x5C stays itself (the face draws it)
      {"\x83\x5C", U"\u30BD"},                // ソ: a trail 0x5C stays in its character
      {"\x95\x5C\x94\x5C", U"\u8868\u80FD"},  // 表能
      {"\x87\x40", U"\u2460"},                // NEC row 13: ①
      {"\x87\x94", U"\u2211"},                // ∑
      {"\xED\x40", U"\u7E8A"},                // NEC-selected IBM extension: 纊
      {"\xFA\x40", U"\u2170"},                // IBM extension: ⅰ
      {"\xFA\x55", U"\uFFE4"},                // ￤
      {"\xB1\xDF", U"\uFF71\uFF9F"},          // half-width kana
      {"\x81\x20", U"\u30FB "},               // a lead byte before a blank: the blank stays
      {"a\x82", U"a\u30FB"},                  // a text cut after a lead byte
      {"\x85\x40", U"\u30FB"},                // a two-byte code the code page leaves empty
      {"\xF0\x40", U"\u30FB"},                // user-defined
      {"\x80\xA0\xFD", U"\u30FB\u30FB\u30FB"},
      {"\xE0", U"\u30FB"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeCp932(c.sjis), c.expected) << c.sjis;
  EXPECT_EQ(Cp932Codes().size(), 94u + 63u + 7723u);
}

// Every character of the code page draws pixels in each stand-in at the small, usual and
// largest sizes, the few that IPA lacks (0x8794 "∑") through the last face of the chain.
TEST_F(TextTest, EveryCp932CharacterInksInEveryStandIn) {
  const std::vector<std::string> codes = Cp932Codes();
  const char* faces[] = {u8"ＭＳ Ｐゴシック"_sj, u8"ＭＳ ゴシック"_sj, u8"ＭＳ Ｐ明朝"_sj,
                         u8"ＭＳ 明朝"_sj};
  for (const char* face : faces) {
    for (int height : {8, 18, 80}) {
      auto font = Renderer().CreateFont(FontRequest{face, height});
      ASSERT_TRUE(font);
      Surface s(2 * height + 8, height + 8);
      TextStyle style;
      style.opaque = false;
      int blank = 0;
      for (const std::string& code : codes) {
        s.FillAll(RgbTo565(255, 255, 255));
        Renderer().TextOut(s, 4, 4, code, font.get(), style);
        const uint16_t* begin = s.Pixels();
        const uint16_t* end = begin + s.Width() * s.Height();
        if (std::find(begin, end, RgbTo565(0, 0, 0)) == end) {
          ++blank;
          ADD_FAILURE() << "no ink: " << std::hex
                        << (static_cast<unsigned char>(code[0]) << 8 |
                            (code.size() > 1 ? static_cast<unsigned char>(code[1]) : 0))
                        << std::dec << " at " << height;
        }
        if (blank > 20) return;
      }
    }
  }
}

}  // namespace
}  // namespace tsumugi::platform
