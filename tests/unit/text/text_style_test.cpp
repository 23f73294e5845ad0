// The style words: colour, brightness and size lists in their order, found anywhere in the
// line; the font made again with each style; every style command resetting what it names not.
#include "text/text_style.h"

#include <gtest/gtest.h>

#include "dialogue_fixture.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "text/fonts.h"

namespace tsumugi::test {
namespace {

struct StyleCase {
  const char* line;
  Rgb color;
  int size;
};

TEST(TextStyleWords, ColourBrightnessAndSizeOfALine) {
  const StyleCase cases[] = {
      {u8"＃文字"_sj, {247, 247, 247}, 18},
      {u8"＃文字　赤"_sj, {255, 0, 0}, 18},
      // The longer words come first in their lists.
      {u8"＃文字　赤紫"_sj, {255, 0, 128}, 18},
      {u8"＃文字　青緑　赤"_sj, {0, 255, 128}, 18},
      {u8"＃文字　ピンク　赤"_sj, {255, 0, 0}, 18},
      {u8"＃文字　グレー"_sj, {128, 128, 128}, 18},
      {u8"＃文字　灰色"_sj, {128, 128, 128}, 18},
      {u8"＃文字　黒"_sj, {0, 0, 0}, 18},
      // Brightness on each channel, kept in 0 .. 255.
      {u8"＃文字　やや明　赤"_sj, {255, 64, 64}, 18},
      {u8"＃文字　やや暗　赤"_sj, {191, 0, 0}, 18},
      {u8"＃文字　かなり明　オレンジ"_sj, {255, 224, 192}, 18},
      {u8"＃文字　かなり暗"_sj, {61, 61, 61}, 18},
      {u8"＃文字　暗い青"_sj, {0, 0, 127}, 18},
      {u8"＃文字　明るい緑"_sj, {128, 255, 128}, 18},
      {u8"＃文字　ライト"_sj, {251, 251, 251}, 18},
      // Sizes.
      {u8"＃文字　極大"_sj, {247, 247, 247}, 80},
      {u8"＃文字　特大"_sj, {247, 247, 247}, 80},
      {u8"＃文字　極小"_sj, {247, 247, 247}, 8},
      {u8"＃文字　やや大"_sj, {247, 247, 247}, 23},
      {u8"＃文字　やや小"_sj, {247, 247, 247}, 14},
      {u8"＃文字　大"_sj, {247, 247, 247}, 38},
      {u8"＃文字　小"_sj, {247, 247, 247}, 11},
      // A byte search: a name holding a size word gives its size.
      {u8"＃セリフ　大介"_sj, {247, 247, 247}, 38},
      {u8"＃文字　赤　大　追加"_sj, {255, 0, 0}, 38},
  };
  for (const StyleCase& c : cases) {
    const Rgb color = TextStyleColor(c.line);
    EXPECT_EQ(color.r, c.color.r) << c.line;
    EXPECT_EQ(color.g, c.color.g) << c.line;
    EXPECT_EQ(color.b, c.color.b) << c.line;
    EXPECT_EQ(TextStyleSize(c.line), c.size) << c.line;
  }
}

class TextStyleTest : public TextTest {};

TEST_F(TextStyleTest, ApplyStoresTheStyleAndMakesTheFontAtItsSize) {
  ApplyTextStyle(u8"＃文字　青　極大"_sj);
  EXPECT_EQ(g.moji_r, 0);
  EXPECT_EQ(g.moji_g, 0);
  EXPECT_EQ(g.moji_b, 255);
  EXPECT_EQ(g.moji_size, 80);
  ASSERT_FALSE(mText.createdHeights.empty());
  EXPECT_EQ(mText.createdHeights.back(), 80);
  const auto* font = dynamic_cast<const RecordedFont*>(DialogueFont());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->request.height, 80);
}

// Each of these commands applies its own line's words, so a line that names none puts the
// colour and size back to their defaults.
TEST_F(TextStyleTest, EveryBareStyleCommandResetsColourAndSize) {
  const char* const bare[] = {u8"＃セリフ"_sj, u8"＃文章"_sj, u8"＃文字"_sj, u8"＃クリック待ち"_sj};
  for (const char* line : bare) {
    SetLines({u8"＃文字　赤　大"_sj, line});
    g.moji_s = 0;
    g.gamenBun_s = 0;
    g.clk_mati = 0;
    RunUntilWait(2);
    EXPECT_EQ(g.moji_r, 247) << line;
    EXPECT_EQ(g.moji_g, 247) << line;
    EXPECT_EQ(g.moji_b, 247) << line;
    EXPECT_EQ(g.moji_size, 18) << line;
  }
  EXPECT_EQ(g.clk_mati, 1);  // ＃クリック待ち waits after applying its style
}

}  // namespace
}  // namespace tsumugi::test
