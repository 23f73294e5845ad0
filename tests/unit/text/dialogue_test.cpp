// Dialogue and full-screen text: the page rule, the layout of lines and segments, the blocks'
// words, the one-character reveal, and lines and states that are broken.
#include "text/dialogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "dialogue_fixture.h"
#include "host/animation_step.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

const platform::Surface& Moji() { return Layer(LayerSurface::Moji); }
const platform::Surface& GamenBun() { return Layer(LayerSurface::GamenBun); }

class DialogueTest : public TextTest {};

struct FitCase {
  const char* name;
  std::vector<std::string> lines;
  int line;
  int windowHeight;
  int yBefore;
  int size;
  bool fits;
};

TEST_F(DialogueTest, LineFitsTakesTheHeightOfTheLineAndItsSegments) {
  const FitCase cases[] = {
      {"empty line", {""}, 0, 100, 1000, 18, true},
      {"fourth line of 18", {"a"}, 0, 100, 60, 18, true},
      {"fifth line of 18", {"a"}, 0, 100, 80, 18, false},
      {"exactly full", {"a"}, 0, 100, 62, 18, true},
      {"one pixel over", {"a"}, 0, 100, 63, 18, false},
      {"size of the text", {"a"}, 0, 100, 40, 38, true},
      {"size 80 alone", {"a"}, 0, 100, 0, 80, true},
      {"a style line gives its size", {u8"＃文字　極大"_sj, "a"}, 0, 100, 1, 18, false},
      {"a bare style line is 18", {u8"＃文字"_sj, "a"}, 0, 100, 62, 38, true},
      {"raised by a segment", {"a", u8"＃文字　大　追加"_sj, "b"}, 0, 100, 43, 18, false},
      {"segment that fits", {"a", u8"＃文字　大　追加"_sj, "b"}, 0, 100, 42, 18, true},
      {"every pair counts",
       {"a", u8"＃文字　小　追加"_sj, "b", u8"＃文字　極大　追加"_sj, "c"},
       0,
       100,
       1,
       18,
       false},
      {"a style line without the add word ends the pairs",
       {"a", u8"＃文字　小　追加"_sj, "b", u8"＃文字　極大"_sj, "c"},
       0,
       100,
       62,
       18,
       true},
      {"taller window", {"a"}, 0, 240, 200, 18, true},
      {"damaged position", {"a"}, 0, 100, INT_MAX, 18, false},
  };
  for (const FitCase& c : cases) {
    SetLines(c.lines);
    g.serifu_H = c.windowHeight;
    g.moji_y_mae = c.yBefore;
    g.moji_size = c.size;
    EXPECT_EQ(LineFits(c.line), c.fits) << c.name;
  }
}

// Four lines of 18 fill a window 100 high (layer y 10, 30, 50, 70); the page is full then and
// waits; the fifth line starts a new page on a cleared layer.
TEST_F(DialogueTest, FiveLinesMakeAFullPageAndANewOne) {
  SetLines({u8"＃セリフ"_sj, "one", "two", "three", "four", "five", "", u8"＃終了"_sj});
  RunUntilWait();
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.CurrentLine, 5);
  EXPECT_EQ(g.hyo_moji, 1);
  ASSERT_EQ(mText.drawn.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(mText.drawn[i].x, 10);
    EXPECT_EQ(mText.drawn[i].y, 10 + 20 * i);
    EXPECT_EQ(mText.drawn[i].target, &Moji());
    EXPECT_EQ(mText.drawn[i].style.r, 247);
    EXPECT_EQ(mText.drawn[i].style.bgB, 255);  // on the layer's white key
    EXPECT_TRUE(mText.drawn[i].style.opaque);
  }
  FillRect(Layer(LayerSurface::Moji), 500, 200, 10, 10, 1, 2, 3);  // cleared by the next page
  Click();
  RunUntilWait();
  ASSERT_EQ(mText.drawn.size(), 5u);
  EXPECT_EQ(mText.drawn[4].text, "five");
  EXPECT_EQ(mText.drawn[4].y, 10);
  EXPECT_EQ(Moji().Row(205)[505], RgbToPixel(255, 255, 255));
  EXPECT_EQ(g.moji_gyo, 1);
  EXPECT_EQ(g.moji_s, 0);  // the empty line closed the block and waits
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.CurrentLine, 7);
}

TEST_F(DialogueTest, BlockWordsAddWaitOffAndTheClickMark) {
  g.Kle_M_BX_seri = 300;
  g.Kle_M_BY_seri = 400;
  SetLines({u8"＃セリフ　待ちオフ"_sj, "first", "", u8"＃セリフ　追加"_sj, "second", "",
            u8"＃セリフ"_sj, "third", ""});
  RunUntilWait();
  // The first block ended without a wait; the second continued its page below it.
  ASSERT_EQ(mText.drawn.size(), 2u);
  EXPECT_EQ(mText.drawn[1].y, 30);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.Kle_M_BX, 300);
  EXPECT_EQ(g.Kle_M_BY, 400);
  EXPECT_EQ(g.SERIFU_mati_off, 0);
  Click();
  RunUntilWait();
  ASSERT_EQ(mText.drawn.size(), 3u);
  EXPECT_EQ(mText.drawn[2].y, 10);  // a block without 追加 starts a new page
}

TEST_F(DialogueTest, InsideABlockCommandsAreTextButStyleAndClickWaitAreNot) {
  SetLines({u8"＃セリフ"_sj, u8"＃絵"_sj, u8"// note"_sj, u8"＃文字　赤"_sj, "red",
            u8"＃クリック待ち"_sj, "after", ""});
  RunUntilWait();
  ASSERT_EQ(mText.drawn.size(), 3u);
  EXPECT_EQ(mText.drawn[0].text, std::string(u8"＃絵"_sj));
  EXPECT_EQ(mText.drawn[1].text, "// note");
  EXPECT_EQ(mText.drawn[2].text, "red");
  EXPECT_EQ(mText.drawn[2].style.r, 255);
  EXPECT_EQ(mText.drawn[2].style.g, 0);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.CurrentLine, 6);
  EXPECT_EQ(g.moji_size, 18);  // the bare ＃クリック待ち reset the style
}

// A text line with ＃文字…追加 pairs is one screen line: each segment starts where the one
// before ended, and each sits lowered by half the difference to the tallest segment.
TEST_F(DialogueTest, SegmentsContinueTheLineAndShareItsHeight) {
  SetLines({u8"＃セリフ"_sj, "ab", u8"＃文字　赤　極大　追加"_sj, "cde", u8"＃文字　追加"_sj, "f",
            "next", ""});
  RunUntilWait(3);
  ASSERT_EQ(mText.drawn.size(), 3u);
  EXPECT_EQ(g.moji_size_max, 80);
  EXPECT_EQ(mText.drawn[0].x, 10);
  EXPECT_EQ(mText.drawn[0].y, 10 + (80 - 18) / 2);
  EXPECT_EQ(mText.drawn[1].x, 10 + 16);
  EXPECT_EQ(mText.drawn[1].y, 10);
  EXPECT_EQ(mText.drawn[1].height, 80);
  EXPECT_EQ(mText.drawn[1].style.r, 255);
  EXPECT_EQ(mText.drawn[2].x, 10 + 16 + 24);
  EXPECT_EQ(mText.drawn[2].y, 10 + 31);
  EXPECT_EQ(mText.drawn[2].style.r, 247);
  EXPECT_EQ(g.moji_y_mae, 82);
  // The page is full after a line of 80: the next line waits for a click.
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.CurrentLine, 6);
}

TEST_F(DialogueTest, ASegmentWhoseTextIsAStyleLineIsReportedOnce) {
  SetLines({u8"＃セリフ"_sj, "ab", u8"＃文字　赤　追加"_sj, u8"＃文字　青"_sj, "after", ""});
  RunUntilWait();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, std::string(u8"＃文字追加の次の行が"_sj));
  EXPECT_EQ(Pages()[0].secondText, std::string(u8"＃文字となっています。"_sj));
  EXPECT_EQ(Pages()[0].lineNumber, 4);
  Click();
  RunUntilWait();
  EXPECT_EQ(TextsOn(Moji()).back(), "after");
  EXPECT_EQ(Pages().size(), 1u);
}

// A ＃文字…追加 line followed by an empty line takes that line as its segment's text: the
// empty line does not close the block.
TEST_F(DialogueTest, AnEmptySegmentLineIsConsumed) {
  SetLines({u8"＃セリフ"_sj, "a", u8"＃文字　追加"_sj, "", "b", ""});
  RunUntilWait();
  EXPECT_EQ(TextsOn(Moji()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(mText.drawn[1].y, 30);
  EXPECT_EQ(g.CurrentLine, 6);
}

TEST_F(DialogueTest, FullScreenTextHasNoPageRuleAndClosesBelowItsLastLine) {
  SetMaskColor({10, 20, 30});
  SetLines(
      {u8"＃文章"_sj, "1", "2", "3", "4", "5", "6", "", u8"＃文章　追加　待ちオフ"_sj, "7", ""});
  RunUntilWait();
  ASSERT_EQ(TextsOn(GamenBun()).size(), 6u);
  EXPECT_EQ(mText.drawn[5].y, 110);
  EXPECT_EQ(mText.drawn[0].style.bgR, 10);  // on the layer's key, the mask colour
  EXPECT_EQ(mText.drawn[0].target, &GamenBun());
  EXPECT_EQ(g.hyo_gamenBun, 1);
  EXPECT_EQ(g.Bun_hyo_Flg, 1);
  EXPECT_EQ(g.Kle_M_BX, 10);
  EXPECT_EQ(g.Kle_M_BY, 130);
  EXPECT_EQ(g.clk_mati, 1);
  Click();
  RunUntilWait();
  EXPECT_EQ(mText.drawn.back().y, 130);  // 追加 keeps the page
  EXPECT_EQ(g.clk_mati, 0);              // 待ちオフ
}

TEST_F(DialogueTest, OneCharacterModeRevealsACharacterAStep) {
  SetLines({u8"＃一文字"_sj, u8"＃セリフ"_sj, u8"あいうえおかきくけこ"_sj, "", u8"＃1文字オフ"_sj});
  RunUntilWait();
  EXPECT_EQ(g.iti_moji_F, 1);
  EXPECT_EQ(g.iti_moji_Hyou, 1);
  EXPECT_TRUE(mText.drawn.empty());
  EXPECT_EQ(RevealAll(), 10);
  ASSERT_EQ(mText.drawn.size(), 10u);
  EXPECT_EQ(mText.drawn[0].text, std::string(u8"あ"_sj));
  EXPECT_EQ(mText.drawn[9].text, std::string(u8"あいうえおかきくけこ"_sj));
  EXPECT_EQ(g.moji_y_mae, 20);
  RunUntilWait();
  EXPECT_EQ(g.clk_mati, 1);
  Click();
  RunUntilWait();
  EXPECT_EQ(g.iti_moji_F, 0);
}

// The reveal of a line with segments moves the current line through the pairs itself.
TEST_F(DialogueTest, RevealOfSegmentsWalksThePairs) {
  SetLines({u8"＃１文字"_sj, u8"＃セリフ"_sj, "ab", u8"＃文字　大　追加"_sj, "cd", "next", ""});
  RunUntilWait();
  EXPECT_EQ(g.iti_moji_tuikaF, 1);
  EXPECT_EQ(g.CurrentLine, 2);
  EXPECT_EQ(RevealAll(), 4);
  EXPECT_EQ(g.CurrentLine, 5);
  EXPECT_EQ(g.iti_moji_tuikaF, 0);
  EXPECT_EQ(g.moji_y_mae, 40);
  ASSERT_EQ(mText.drawn.size(), 4u);
  EXPECT_EQ(mText.drawn[1].text, "ab");
  EXPECT_EQ(mText.drawn[1].y, 10 + 10);
  EXPECT_EQ(mText.drawn[2].text, "c");
  EXPECT_EQ(mText.drawn[2].x, 10 + 16);
  EXPECT_EQ(mText.drawn[2].y, 10);
  RunUntilWait();
  RevealAll();
  EXPECT_EQ(TextsOn(Moji()).back(), "next");
}

// After a revealed line that fills the page, new text waits for a click, which clears the
// pending page break too.
TEST_F(DialogueTest, RevealedFullPageWaitsForAClick) {
  SetLines({u8"＃一文字"_sj, u8"＃セリフ"_sj, "1", "2", "3", "4", "5", ""});
  for (int i = 0; i < 4; ++i) {
    RunUntilWait();
    RevealAll();
  }
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.iti_kaiP_F, 1);
  Click();
  EXPECT_EQ(g.iti_kaiP_F, 0);
  RunUntilWait();
  RevealAll();
  EXPECT_EQ(mText.drawn.back().text, "5");
  EXPECT_EQ(mText.drawn.back().y, 10);
}

TEST(CharacterCount, LeadBytesTakeTheirTrailByte) {
  struct Case {
    std::string text;
    int n;
    size_t bytes;
  };
  const Case cases[] = {
      {"abc", 2, 2},       {u8"あい"_sj, 1, 2}, {std::string(u8"あ"_sj) + "b", 2, 3},
      {"\xE0\x40x", 1, 2},  // 0xE0 leads a character too
      {"\xA0x", 1, 1},      // a half-width kana is one byte
      {"ab\x82", 3, 3},     // a lone lead byte at the end is one character
      {"ab\x82", 9, 3},    {"", 5, 0},          {"abc", 0, 0},
      {"abc", -3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CharacterPrefixBytes(c.text, c.n), c.bytes) << c.text;
}

// iti_moji_moto holds 105 bytes; an expanded line may be up to 255. The reveal shows the whole
// text and the state keeps its head, cut between two characters.
TEST_F(DialogueTest, ALongExpandedLineIsRevealedWholeAndItsHeadStored) {
  std::string value;
  for (int i = 0; i < 50; ++i) value += u8"字"_sj;  // 100 bytes
  DeclareString(u8"長"_sj, value.c_str());
  SetLines({u8"＃一文字"_sj, u8"＃セリフ"_sj, u8"a”（長）””（長）”"_sj, ""});
  RunUntilWait();
  // 104 bytes would end inside the 52nd character.
  EXPECT_EQ(std::strlen(g.iti_moji_moto), 103u);
  EXPECT_EQ(std::string(g.iti_moji_moto, 3), std::string("a") + u8"字"_sj);
  EXPECT_EQ(RevealAll(), 101);
  EXPECT_EQ(mText.drawn.back().text, "a" + value + value);
}

TEST_F(DialogueTest, ALoneLeadByteAtTheEndIsOneCharacter) {
  SetLines({u8"＃一文字"_sj, u8"＃セリフ"_sj, "ab\x82", ""});
  RunUntilWait();
  EXPECT_EQ(RevealAll(), 3);
  EXPECT_EQ(mText.drawn.back().text, "ab\x82");
}

// In the reveal, a segment whose text line is a ＃文字 line is reported once and the line is
// given up; execution goes on after the bad line, as without the reveal.
TEST_F(DialogueTest, RevealGivesUpASegmentOnAStyleLineAsTheDrawingDoes) {
  SetLines({u8"＃一文字"_sj, u8"＃セリフ"_sj, "ab", u8"＃文字　赤　追加"_sj, u8"＃文字　青"_sj,
            "after", ""});
  RunUntilWait();
  RevealAll();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, std::string(u8"＃文字追加の次の行が"_sj));
  EXPECT_EQ(g.iti_moji_Hyou, 0);
  EXPECT_EQ(g.iti_moji_tuikaF, 0);
  EXPECT_EQ(g.CurrentLine, 5);
  Click();
  RunUntilWait();
  RevealAll();
  EXPECT_EQ(Pages().size(), 1u);
  EXPECT_EQ(mText.drawn.back().text, "after");
}

TEST_F(DialogueTest, AnExpressionErrorDrawsNothingForTheLine) {
  SetLines({u8"＃セリフ"_sj, u8"値＃（未定義）＃"_sj, "b", ""});
  RunUntilWait();
  ASSERT_EQ(Pages().size(), 1u);
  Click();
  RunUntilWait();
  EXPECT_EQ(TextsOn(Moji()), std::vector<std::string>{"b"});
}

// Bad lines of either block, with and without the reveal: everything ends, nothing is
// reported but the segment error, and nothing is drawn far outside the layers.
TEST_F(DialogueTest, BrokenLinesEndAndStayInsideTheLayers) {
  std::vector<std::string> chain = {u8"＃セリフ"_sj, "x"};
  for (int i = 0; i < 40; ++i) {
    chain.push_back(u8"＃文字　極大　追加"_sj);
    chain.push_back("y");
  }
  chain.push_back(u8"＃文字追加"_sj);  // to the end of the file: its segment is the empty line
  const std::vector<std::string> lines[] = {
      chain,
      {u8"＃セリフ"_sj, "\x82", "\xFF\xFF\xFF", "\x81", u8"＃（＃（＃（）＃"_sj,
       u8"＃（１）＃＃（２＊）＃＃（）＃"_sj, u8"”（Ｓ）””（Ｓ）”"_sj, ""},
      {u8"＃文章"_sj, "a", u8"＃文字　追加"_sj, "", "b", ""},
  };
  for (int reveal = 0; reveal < 2; ++reveal) {
    for (const auto& l : lines) {
      ResetAll();
      DeclareString(u8"Ｓ"_sj, u8"自分”（Ｓ）”"_sj);  // embeds itself
      mText.drawn.clear();
      g.iti_moji_F = reveal;
      SetLines(l);
      for (int round = 0; round < 200 && g.CurrentLine < g.LineCount; ++round) {
        RunUntilWait(50);
        RevealAll(2000);
        Click();
      }
      EXPECT_GE(g.CurrentLine, g.LineCount);
      for (const DrawnText& d : mText.drawn) {
        EXPECT_LT(d.y, 480);
        EXPECT_LT(d.x, 640 * 20);
      }
    }
  }
}

// A restored state may place the window and the text anywhere and hold any count.
TEST_F(DialogueTest, DamagedStateIsDrawnWithoutOverflow) {
  SetLines({u8"＃セリフ"_sj, "a", u8"＃文字　追加"_sj, "b", ""});
  g.moji_s = 1;
  g.CurrentLine = 1;
  g.moji_gyo = INT_MAX;
  g.serifu_H = INT_MIN;
  g.iti_moji_F = 1;
  RunUntilWait(1);
  g.moji_y_mae = INT_MAX - 5;
  g.moji_x_mae = INT_MAX;
  g.moji_size_max = INT_MIN;
  g.iti_moji_n = INT_MIN;
  RevealAll();
  EXPECT_EQ(g.iti_moji_Hyou, 0);
  g.iti_moji_Hyou = 1;
  g.iti_moji_tuikaF = 1;
  g.CurrentLine = INT_MAX;
  RevealAll();
  EXPECT_EQ(g.iti_moji_Hyou, 0);
}

TEST_F(DialogueTest, TheObserverSeesEachLineWholeOnce) {
  static std::vector<std::string> seen;
  seen.clear();
  SetTextLineObserver([](TextLineKind kind, const std::string& sjis) {
    seen.push_back((kind == TextLineKind::kDialogue ? "d:" : "s:") + sjis);
  });
  SetLines({u8"＃セリフ"_sj, "ab", u8"＃文字　赤　追加"_sj, "cd", "", u8"＃一文字"_sj,
            u8"＃文章"_sj, "ef", u8"＃文字　追加"_sj, "gh", "ij", ""});
  RunUntilWait();
  Click();
  for (int i = 0; i < 3; ++i) {
    RunUntilWait();
    RevealAll();
  }
  SetTextLineObserver(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"d:abcd", "s:efgh", "s:ij"}));
}

}  // namespace
}  // namespace tsumugi::test
