// Line normalisation, the block check, the built-in system-screen scenario and the Shift-JIS
// aware text search.
#include <cstring>
#include <string>
#include <vector>

#include "scenario/block_check.h"
#include "scenario/loader.h"
#include "scenario/scenario_text.h"
#include "scenario/text_search.h"
#include "scenario_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using LinesTest = ScenarioTest;

TEST_F(LinesTest, NormalizeLinesRewritesLabelsAndBlockEnds) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"＃３番", "＃3"},          {"＃１２　はい", "＃12"},
      {"＃1２", "＃12"},          {"＃0", "＃0"},
      {"＃９9x", "＃99"},         {"＃１文字", "＃１文字"},
      {"＃1文字", "＃1文字"},     {"＃＃＃＃＃＃＃＃ここまで", "＃＃＃＃"},
      {"＃＃＃＃", "＃＃＃＃"},   {"＃＃＃", "＃＃＃"},
      {"＃絵", "＃絵"},           {"＃", "＃"},
      {"3＃＃＃＃", "3＃＃＃＃"},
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
  std::strcpy(ScenarioText[3], "＃２");
  std::strcpy(ScenarioText[4], "＃２");
  NormalizeLines();
  EXPECT_STREQ(ScenarioLine(3), "＃2");
  EXPECT_STREQ(ScenarioLine(4), "＃２");
}

TEST_F(LinesTest, BlockCheckCountsMissingEnds) {
  SetLines({"＃選択", "はい", "＃分岐範囲", "＃マップ裏画面", "＃＃＃＃", "＃＃＃＃"});
  CheckBlocks();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, "「＃＃＃＃」が 1 個 足りません");
  EXPECT_EQ(Pages()[0].secondText, "シナリオを再チェックしてください");
  EXPECT_EQ(g.BlockCheckFailed, 1);
}

TEST_F(LinesTest, BlockCheckNamesSlotOfSurplusEnd) {
  SetLines({"a", "b", "c", "＃＃＃＃", "＃＃＃＃"});
  CheckBlocks();
  ASSERT_EQ(Pages().size(), 1u);  // stops at the first surplus end
  EXPECT_EQ(Pages()[0].message, "「＃＃＃＃」が多いか位置が違います。");
  EXPECT_EQ(Pages()[0].secondText, "3 行目の「＃＃＃＃」をチェックしてください");
  EXPECT_EQ(g.BlockCheckFailed, 1);
}

TEST_F(LinesTest, ChoiceSettingsDoNotOpenBlocks) {
  SetLines({"＃選択位置", "＃選択枠", "＃選択フォント", "＃選択反転色", "＃選択シナリオ", "＃選択",
            "＃＃＃＃", "＃選択裏画面", "＃＃＃＃", "＃分岐文字", "＃＃＃＃"});
  CheckBlocks();
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.BlockCheckFailed, 0);
}

TEST_F(LinesTest, SystemScreenScenario) {
  std::strcpy(ScenarioText[300], "left over");
  LoadSystemScreenScenario();
  EXPECT_EQ(g.LineCount, 187);
  int filled = 0;
  for (int i = 0; i < kScenarioSlots; ++i) filled += ScenarioLine(i)[0] != '\0';
  EXPECT_EQ(filled, 135);
  const struct {
    int slot;
    const char* text;
  } spots[] = {
      {0, ""},
      {1, "//:::::::::::::::::::::::::::"},
      {3, "＃全音声オフ"},
      {15, "２０"},
      {42, "＃0"},
      {55, "データ１ ＃時間（データ１）＃ "},
      {62, "データ８ ＃時間（データ８）＃ "},
      {65, "＃1"},
      {66, "＃セーブ完全"},
      {67, "データ１"},
      {95, "データ８"},
      {97, "＃9"},
      {101, "＃ＧＯＴＯ"},
      {117, "データ１ ＃時間（データ１）＃ "},
      {124, "データ８ ＃時間（データ８）＃ "},
      {162, "＃8"},
      {163, "＃ロード完全確認"},
      {164, "データ８"},
      {165, "ロード選択"},
      {172, "＃＃＃＃"},
      {179, "（クリックして下さい）"},
      {183, "＃＃＃＃"},
      {184, ""},
  };
  for (const auto& s : spots) EXPECT_STREQ(ScenarioLine(s.slot), s.text) << s.slot;
  // Its blocks are balanced.
  CheckBlocks();
  EXPECT_TRUE(Pages().empty());
}

TEST(TextSearchTest, FindTextStepsOverDoubleByteCharacters) {
  // "ア" is 0x83 0x41 and "表" is 0x95 0x5C: their second bytes look like "A" and "\".
  EXPECT_EQ(FindText("アA", "A"), 2);
  EXPECT_EQ(FindText("ア", "A"), -1);
  EXPECT_TRUE(Contains("ア", "A"));
  EXPECT_EQ(FindText("表", "\\"), -1);
  EXPECT_EQ(FindLastText("a\\表\\b", "\\"), 4);
  EXPECT_EQ(FindLastText("a\\表", "\\"), 1);
  EXPECT_EQ(FindLastText("表", "\\"), -1);
  EXPECT_EQ(FindText("＃全画面オフ", "オフ"), 8);
  EXPECT_EQ(FindText("xオフyオフ", "オフ"), 1);
  EXPECT_EQ(FindLastText("xオフyオフ", "オフ"), 6);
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

TEST(TextSearchTest, BeginsWith) {
  EXPECT_TRUE(BeginsWith("＃ＧＯＴＯ", "＃ＧＯ"));
  EXPECT_FALSE(BeginsWith("＃Ｇ", "＃ＧＯ"));
  EXPECT_TRUE(BeginsWith("x", ""));
}

}  // namespace
}  // namespace tsumugi::test
