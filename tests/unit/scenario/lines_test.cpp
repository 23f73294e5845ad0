// Line normalisation, the block check, the built-in system-screen scenario and the Shift-JIS
// aware text search.
#include <cstring>
#include <string>
#include <vector>

#include "base/loader.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "scenario/block_check.h"
#include "scenario/system_screen_scenario.h"
#include "scenario_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using LinesTest = ScenarioTest;

// Checks the passes that prepare scenario text and the searches that work on its Shift-JIS bytes.
// NormalizeLines and CheckBlocks work on the shared line slots, which the tests fill through
// SetLines or write directly. CheckBlocks answers through a page and g.BlockCheckFailed, and it is
// also run over the built-in scenario. The search tests use plain strings and need no fixture.
TEST_F(LinesTest, NormalizeLinesRewritesLabelsAndBlockEnds) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {u8"＃３番"_sj, u8"＃3"_sj},          {u8"＃１２　はい"_sj, u8"＃12"_sj},
      {u8"＃1２"_sj, u8"＃12"_sj},          {u8"＃0"_sj, u8"＃0"_sj},
      {u8"＃９9x"_sj, u8"＃99"_sj},         {u8"＃１文字"_sj, u8"＃１文字"_sj},
      {u8"＃1文字"_sj, u8"＃1文字"_sj},     {u8"＃＃＃＃＃＃＃＃ここまで"_sj, u8"＃＃＃＃"_sj},
      {u8"＃＃＃＃"_sj, u8"＃＃＃＃"_sj},   {u8"＃＃＃"_sj, u8"＃＃＃"_sj},
      {u8"＃絵"_sj, u8"＃絵"_sj},           {u8"＃"_sj, u8"＃"_sj},
      {u8"3＃＃＃＃"_sj, u8"3＃＃＃＃"_sj},
  };
  std::vector<std::string> lines;
  for (const auto& c : cases) lines.push_back(c.before);
  SetLines(lines);
  NormalizeLines();
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_STREQ(ScenarioLine(i), cases[i].after) << i;
}

TEST_F(LinesTest, NormalizeLinesReachesSlotLineCount) {
  // Slot LineCount itself is included; the slot after it is not.
  SetLines({"a"});
  // The full-width digit shows whether a slot was visited, since normalising turns it into a
  // half-width one.
  std::strcpy(ScenarioText[3], u8"＃２"_sj);
  std::strcpy(ScenarioText[4], u8"＃２"_sj);
  NormalizeLines();
  EXPECT_STREQ(ScenarioLine(3), u8"＃2"_sj);
  EXPECT_STREQ(ScenarioLine(4), u8"＃２"_sj);
}

TEST_F(LinesTest, BlockCheckCountsMissingEnds) {
  // Three lines open a block, ＃選択, ＃分岐範囲 and ＃マップ裏画面, and two ends follow, so one is missing.
  SetLines({u8"＃選択"_sj, u8"はい"_sj, u8"＃分岐範囲"_sj, u8"＃マップ裏画面"_sj, u8"＃＃＃＃"_sj,
            u8"＃＃＃＃"_sj});
  CheckBlocks();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"「＃＃＃＃」が 1 個 足りません"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"シナリオを再チェックしてください"_sj);
  EXPECT_EQ(g.BlockCheckFailed, 1);
}

TEST_F(LinesTest, BlockCheckNamesSlotOfSurplusEnd) {
  SetLines({"a", "b", "c", u8"＃＃＃＃"_sj, u8"＃＃＃＃"_sj});
  CheckBlocks();
  ASSERT_EQ(Pages().size(), 1u);  // stops at the first surplus end
  EXPECT_EQ(Pages()[0].message, u8"「＃＃＃＃」が多いか位置が違います。"_sj);
  // The number in the text is the slot index counted from 0: the first surplus end is in slot 3,
  // after "a", "b" and "c".
  EXPECT_EQ(Pages()[0].secondText, u8"3 行目の「＃＃＃＃」をチェックしてください"_sj);
  EXPECT_EQ(g.BlockCheckFailed, 1);
}

TEST_F(LinesTest, ChoiceSettingsDoNotOpenBlocks) {
  // Only ＃選択, ＃選択裏画面 and ＃分岐文字 open blocks here, matching the three ends. If a setting such as
  // ＃選択位置 were counted as well, an end would be missing.
  SetLines({u8"＃選択位置"_sj, u8"＃選択枠"_sj, u8"＃選択フォント"_sj, u8"＃選択反転色"_sj,
            u8"＃選択シナリオ"_sj, u8"＃選択"_sj, u8"＃＃＃＃"_sj, u8"＃選択裏画面"_sj,
            u8"＃＃＃＃"_sj, u8"＃分岐文字"_sj, u8"＃＃＃＃"_sj});
  CheckBlocks();
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.BlockCheckFailed, 0);
}

TEST_F(LinesTest, SystemScreenScenario) {
  // Slot 300 lies beyond the 187 lines of the built-in text, so a leftover here would raise the
  // count of filled slots to 136.
  std::strcpy(ScenarioText[300], "left over");
  LoadSystemScreenScenario();
  EXPECT_EQ(g.LineCount, 187);
  int filled = 0;
  for (int i = 0; i < kScenarioSlots; ++i) filled += ScenarioLine(i)[0] != '\0';
  EXPECT_EQ(filled, 135);
  // The spots take the first and last entry of each run of eight data slots, which exposes a wrong
  // step: 55 to 62 advances by 1 per entry, 67 to 95 by 4.
  const struct {
    int slot;
    const char* text;
  } spots[] = {
      {0, ""},
      {1, "//:::::::::::::::::::::::::::"},
      {3, u8"＃全音声オフ"_sj},
      {15, u8"２０"_sj},
      {42, u8"＃0"_sj},
      {55, u8"データ１ ＃時間（データ１）＃ "_sj},
      {62, u8"データ８ ＃時間（データ８）＃ "_sj},
      {65, u8"＃1"_sj},
      {66, u8"＃セーブ完全"_sj},
      {67, u8"データ１"_sj},
      {95, u8"データ８"_sj},
      {97, u8"＃9"_sj},
      {101, u8"＃ＧＯＴＯ"_sj},
      {117, u8"データ１ ＃時間（データ１）＃ "_sj},
      {124, u8"データ８ ＃時間（データ８）＃ "_sj},
      {162, u8"＃8"_sj},
      {163, u8"＃ロード完全確認"_sj},
      {164, u8"データ８"_sj},
      {165, u8"ロード選択"_sj},
      {172, u8"＃＃＃＃"_sj},
      {179, u8"（クリックして下さい）"_sj},
      {183, u8"＃＃＃＃"_sj},
      {184, ""},
  };
  for (const auto& s : spots) EXPECT_STREQ(ScenarioLine(s.slot), s.text) << s.slot;
  // Its blocks are balanced.
  CheckBlocks();
  EXPECT_TRUE(Pages().empty());
}

TEST(TextSearchTest, FindTextStepsOverDoubleByteCharacters) {
  // "ア" is 0x83 0x41 and "表" is 0x95 0x5C: their second bytes look like "A" and "\".
  EXPECT_EQ(FindText(u8"アA"_sj, "A"), 2);
  EXPECT_EQ(FindText(u8"ア"_sj, "A"), -1);
  // Contains compares plain bytes, so it does find "A" in the second byte of ア, where FindText
  // does not.
  EXPECT_TRUE(Contains(u8"ア"_sj, "A"));
  EXPECT_EQ(FindText(u8"表"_sj, "\\"), -1);
  // Positions are byte offsets: 表 fills bytes 2 and 3, so the last real backslash is at 4.
  EXPECT_EQ(FindLastText(u8"a\\表\\b"_sj, "\\"), 4);
  EXPECT_EQ(FindLastText(u8"a\\表"_sj, "\\"), 1);
  EXPECT_EQ(FindLastText(u8"表"_sj, "\\"), -1);
  EXPECT_EQ(FindText(u8"＃全画面オフ"_sj, u8"オフ"_sj), 8);
  EXPECT_EQ(FindText(u8"xオフyオフ"_sj, u8"オフ"_sj), 1);
  EXPECT_EQ(FindLastText(u8"xオフyオフ"_sj, u8"オフ"_sj), 6);
  // Half-width katakana (0xA0-0xDF) is one byte.
  EXPECT_EQ(FindText("\xB1"
                     "A",
                     "A"),
            1);
  EXPECT_EQ(FindText("abc", ""), -1);
  EXPECT_EQ(FindText("", "a"), -1);
}

TEST(TextSearchTest, LeadByteBeforeTerminatorStaysInsideString) {
  // A broken last character must not make the search step over the terminator.
  std::vector<char> text = {'a', '\x81', '\0'};
  EXPECT_EQ(FindText(text.data(), "b"), -1);
  EXPECT_EQ(FindLastText(text.data(), "a"), 0);
}

TEST(TextSearchTest, FittingCutsOnlyBetweenCharacters) {
  struct Case {
    std::string text;
    size_t max;
    size_t length;
  };
  // The text aあい takes 1 + 2 + 2 bytes, so a limit of 4 leaves 3 and a limit of 2 leaves 1. A lone
  // lead byte at the end of the text counts as one byte.
  const Case cases[] = {
      {u8"aあい"_sj, 4, 3}, {u8"aあい"_sj, 5, 5}, {u8"aあい"_sj, 2, 1},
      {"ab\x81", 3, 3},     {"ab", 0, 0},         {u8"あ"_sj, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FitLength(c.text, c.max), c.length) << c.max;
  // Four bytes hold the three of aあ and the terminator, so い is dropped whole.
  char field[4];
  StoreFitting(field, sizeof field, u8"aあい"_sj);
  EXPECT_EQ(std::string(field), u8"aあ"_sj);
}

TEST(TextSearchTest, BeginsWith) {
  EXPECT_TRUE(BeginsWith(u8"＃ＧＯＴＯ"_sj, u8"＃ＧＯ"_sj));
  EXPECT_FALSE(BeginsWith(u8"＃Ｇ"_sj, u8"＃ＧＯ"_sj));
  // An empty prefix matches, whereas FindText finds nothing for an empty pattern.
  EXPECT_TRUE(BeginsWith("x", ""));
}

}  // namespace
}  // namespace tsumugi::test
