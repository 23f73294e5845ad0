// The colour-map choice: the 27 colour names, the option markers, the refusals of
// ＃選択裏画面 (each one report, the option lines skipped), the hover picture and sound, and the
// pick.
#include "choice/color_choice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "choice_fixture.h"
#include "host/frame_tick.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

// Tests the choice whose options are coloured regions of a hidden map picture. SetUp writes a map
// with a red left half, a blue right half and a white strip from y 400 down, plus a hover picture
// and a sound file. Open builds a block around the given option lines and runs it until the choice
// opens or a page reports a refusal. The tests then move and click on known map positions and
// follow g.result, the hover picture in Work2, the sounds and the label reached.
class ColorChoiceTest : public ChoiceTest {
 protected:
  void SetUp() override {
    ChoiceTest::SetUp();
    // Left half red, right half blue, a white strip at the bottom.
    Put("map.bmp", SolidRegionsBmp(640, 480, [](int x, int y) -> uint32_t {
          if (y >= 400) return 0xFFFFFF;
          return x < 320 ? 0xFF0000 : 0x0000FF;
        }));
    Put("inn.bmp", SolidRegionsBmp(640, 480, [](int, int) -> uint32_t { return 0x00FF00; }));
    Put("door.wav", "RIFF");
  }
  void Open(const std::vector<std::string>& options, const std::string& command = "") {
    std::vector<std::string> lines{u8"＃選択裏画面"_sj + command, "map"};
    // A composed map is taken from the ColorMap surface, so the command has no file name line, and
    // "map" would be read as an option.
    if (command.find(u8"合成"_sj) != std::string::npos) lines.pop_back();
    lines.insert(lines.end(), options.begin(), options.end());
    lines.emplace_back("");
    for (int k = 0; k <= 2; ++k) {
      lines.push_back(u8"＃"_sj + std::to_string(k));
      lines.push_back("//" + std::to_string(k));
    }
    lines.emplace_back(u8"＃＃＃＃"_sj);
    SetLines(lines);
    TickUntilWait();
  }
};

TEST_F(ColorChoiceTest, EveryColourNameIsReadWholeAndLongerNamesFirst) {
  // The lines stand in the order of the name table, so index i must give name i. Some are cut
  // short ("マゼン", "グレ") or go on after the name ("青の扉"), yet the full table name is stored. "赤紫"
  // must be tried before "赤", or it would be read as red.
  const char* const lines[kColorNameCount] = {
      u8"オレンジ"_sj, u8"黄緑"_sj,         u8"青緑"_sj,
      u8"マリン"_sj,   u8"青紫"_sj,         u8"赤紫＃音（a）＃"_sj,
      u8"明るい赤"_sj, u8"明るい緑"_sj,     u8"明るい青"_sj,
      u8"明るい黄"_sj, u8"明るいシアン"_sj, u8"明るいマゼン"_sj,
      u8"暗い赤"_sj,   u8"暗い緑"_sj,       u8"暗い青"_sj,
      u8"暗い黄"_sj,   u8"暗いシアン"_sj,   u8"暗いマゼンタ"_sj,
      u8"赤"_sj,       u8"緑"_sj,           u8"青の扉"_sj,
      u8"黄"_sj,       u8"シアン"_sj,       u8"マゼン"_sj,
      u8"黒"_sj,       u8"白"_sj,           u8"グレ"_sj,
  };
  for (int i = 0; i < kColorNameCount; ++i) {
    ASSERT_EQ(ReadColorOption(lines[i], 1), 1) << i;
    EXPECT_STREQ(g.G_SenIro[1], ColorOptionName(i)) << i;
  }
  EXPECT_STREQ(ColorOptionName(11), u8"明るいマゼンタ"_sj);
  EXPECT_STREQ(ColorOptionName(17), u8"暗いマゼンタ"_sj);
  EXPECT_STREQ(ColorOptionName(23), u8"マゼンタ"_sj);
  EXPECT_STREQ(ColorOptionName(26), u8"グレー"_sj);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(ColorChoiceTest, MarkersGiveTheHoverNamesOrAreReported) {
  struct Case {
    const char* line;
    int result;
    const char* sound;
    const char* picture;
    const char* message;
  };
  const Case cases[] = {
      {u8"赤紫＃音（a）＃"_sj, 1, "a", "", nullptr},
      {u8"赤＃絵（inn）＃＃音（door）＃"_sj, 1, "door", "inn", nullptr},
      {u8"赤＃音（）＃"_sj, 1, "", "", nullptr},
      {u8"赤＃音（door"_sj, 0, "", "",
       u8"＃選択裏画面時の「音」は ＃音（ ）＃ で囲んでください"_sj},
      {u8"赤＃絵（inn"_sj, 0, "", "", u8"＃選択裏画面時の「絵」は ＃絵（ ）＃ で囲んでください"_sj},
      {u8"ピンク"_sj, 0, "", "", u8"＃裏画面選択の色指定が違います"_sj},
      {"\x82", 0, "", "", u8"＃裏画面選択の色指定が違います"_sj},
  };
  for (const Case& c : cases) {
    Pages().clear();
    // Slot 2 is used again for each line, so names left by the previous case are wiped before the
    // empty ones are checked.
    g.G_SenOto[2][0] = '\0';
    g.G_SenEiz[2][0] = '\0';
    EXPECT_EQ(ReadColorOption(c.line, 2), c.result) << c.line;
    if (c.message == nullptr) {
      EXPECT_TRUE(Pages().empty()) << c.line;
      EXPECT_STREQ(g.G_SenOto[2], c.sound);
      EXPECT_STREQ(g.G_SenEiz[2], c.picture);
    } else {
      ASSERT_EQ(Pages().size(), 1u) << c.line;
      EXPECT_EQ(Pages()[0].message, c.message);
      EXPECT_EQ(Pages()[0].secondText, c.line);
    }
  }
  // Slots 0 and 100 are refused even for a good colour name.
  EXPECT_EQ(ReadColorOption(u8"赤"_sj, 0), 0);
  EXPECT_EQ(ReadColorOption(u8"赤"_sj, 100), 0);
}

TEST_F(ColorChoiceTest, RefusalsReportOnceAndSkipTheOptionLines) {
  struct Case {
    std::string command;
    std::vector<std::string> options;
    std::string message;
    std::string second;
  };
  std::vector<std::string> many;
  for (int i = 0; i < 28; ++i) many.push_back(u8"赤"_sj);
  // "青の2" is read as blue, so the plain "青" after it is the duplicate that gets reported. The 28
  // equal reds give the report about the limit of 27, not the one about duplicates.
  const Case cases[] = {
      {"", {u8"赤"_sj, u8"青の2"_sj, u8"青"_sj}, u8"同じ色を指定しています"_sj, u8"青"_sj},
      {"", {u8"赤＃音（gone）＃"_sj}, u8"＃選択裏画面の音ファイルがありません"_sj, "gone"},
      {"", {u8"赤＃絵（gone）＃"_sj}, u8"＃選択裏画面の絵のファイルがありません"_sj, "gone"},
      {"", many, u8"選択肢（裏画面）は２７色までです"_sj, u8"赤"_sj},
      {"", {u8"ピンク"_sj, u8"青"_sj}, u8"＃裏画面選択の色指定が違います"_sj, u8"ピンク"_sj},
      {u8"＃時間（-1）＃"_sj,
       {u8"赤"_sj},
       u8"時間制限の時間がマイナスです"_sj,
       u8"＃選択裏画面＃時間（-1）＃"_sj},
      {u8"合成"_sj, {}, u8"＃選択裏画面の"_sj, u8"「色」が指定されていません"_sj},
  };
  for (const Case& c : cases) {
    ResetEngineState();
    // The extensions are part of the engine state, so they are set again after the reset and
    // before Open needs the map file.
    SetExtensions();
    Pages().clear();
    Open(c.options, c.command);
    ASSERT_EQ(Pages().size(), 1u) << c.message;
    EXPECT_EQ(Pages()[0].message, c.message);
    EXPECT_EQ(Pages()[0].secondText, c.second);
    EXPECT_EQ(g.G_Sentaku_s, 0);
    Dismiss();
    // Going on after the page must not report the same block again, and must end up behind the
    // option lines.
    TickUntilWait();
    EXPECT_EQ(Pages().size(), 1u) << c.message;
    // On past the options, to the block's labels and its end.
    EXPECT_GT(g.CurrentLine, LineOf(u8"＃0"_sj)) << c.message;
  }
}

TEST_F(ColorChoiceTest, MapMissingOrNotNamedIsReported) {
  SetLines({u8"＃選択裏画面"_sj, "", u8"赤"_sj, u8"＃＃＃＃"_sj});
  TickUntilWait();
  EXPECT_EQ(Pages().at(0).secondText, u8"「裏画面」が指定されていません"_sj);
  Pages().clear();
  Dismiss();
  // A header cut short is no picture; pixel rows cut short read as black.
  Put("cut.bmp", SolidRegionsBmp(64, 48, [](int, int) -> uint32_t { return 0; }).substr(0, 20));
  Put("short.bmp",
      SolidRegionsBmp(640, 480, [](int, int) -> uint32_t { return 0xFF0000; }).substr(0, 5000));
  for (const char* name : {"cut", "gone"}) {
    SetLines({u8"＃選択裏画面"_sj, name, u8"赤"_sj, "", u8"＃＃＃＃"_sj});
    TickUntilWait();
    EXPECT_EQ(Messages(),
              std::vector<std::string>{u8"＃選択裏画面の「裏画面」ファイル名が違います"_sj});
    ASSERT_FALSE(Pages().empty());
    EXPECT_EQ(Pages()[0].secondText, name);
    Pages().clear();
    Dismiss();
  }
  SetLines({u8"＃選択裏画面"_sj, "short", u8"黒"_sj, "", u8"＃＃＃＃"_sj});
  TickUntilWait();
  EXPECT_EQ(g.G_Sentaku_s, 1);
  // The first 5000 bytes hold the 54-byte header and less than three rows of 1920. Rows are stored
  // from the bottom, so the top of the picture is missing, and (10, 10) matches the black option.
  Move(10, 10);
  EXPECT_EQ(g.result, 1);
}

TEST_F(ColorChoiceTest, PointerShowsTheHoverPictureAndSoundsOncePerChange) {
  Open({u8"赤＃絵（inn）＃＃音（door）＃"_sj, u8"青"_sj});
  ASSERT_TRUE(Pages().empty());
  ASSERT_EQ(g.G_Sentaku_s, 1);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_EQ(g.sentaku_Max, 2);
  Move(10, 10);
  EXPECT_EQ(g.result, 1);
  EXPECT_EQ(g.G_Sen_Benri2, 1);
  ReadPixelRgb(Layer(LayerSurface::Work2), 5, 5);
  EXPECT_EQ(g.G_g, 255);
  // Still in the red half, so result does not change and the sound is not played again.
  Move(200, 300);  // the same region: no second sound
  EXPECT_EQ(mSound.played, std::vector<std::string>{"door.wav"});
  Move(400, 10);  // blue has no sound and no picture: the beep
  EXPECT_EQ(g.result, 2);
  EXPECT_EQ(g.G_Sen_Benri2, 0);
  EXPECT_EQ(mWindow.BeepCount(), 1);
  // With this flag set, coming back to blue gives no beep, so the count below stays at 1.
  g.ura_muonn = 1;
  Move(400, 450);  // white is no option
  // A colour that is no option gives -1 here, where the list window keeps its last highlight.
  EXPECT_EQ(g.result, -1);
  Move(400, 10);
  EXPECT_EQ(mWindow.BeepCount(), 1);
  Key(platform::kVkDown);  // the list keys do not reach it
  EXPECT_EQ(g.result, 2);
  Click(400, 450);  // nothing there
  EXPECT_EQ(g.G_Sentaku_s, 1);
  Click(100, 100);
  EXPECT_EQ(g.G_Sentaku_s, 0);
  EXPECT_EQ(g.clk_mati, 0);
  FrameTick();
  EXPECT_EQ(g.CurrentLine, LineOf("//1") + 1);
}

TEST_F(ColorChoiceTest, HoverPictureGoneShowsNothing) {
  Open({u8"赤＃絵（inn）＃"_sj});
  ASSERT_EQ(g.G_Sentaku_s, 1);
  // The picture has to exist while Open runs, since a missing one is refused there. It is removed
  // afterwards, and the listing cache is dropped so that the removal is noticed.
  std::remove(Host("inn.bmp").c_str());
  platform::InvalidateListingCache();
  Move(10, 10);
  EXPECT_EQ(g.G_Sen_Benri2, 1);
  ReadPixelRgb(Layer(LayerSurface::Work2), 5, 5);
  EXPECT_EQ((std::vector<int>{g.G_r, g.G_g, g.G_b}), (std::vector<int>{255, 255, 255}));
  EXPECT_TRUE(Pages().empty());
}

TEST_F(ColorChoiceTest, ComposedMapAndTimeOutLeadToLabelZero) {
  // The map is painted straight onto the surface, all black, so the single option covers every
  // position.
  FillRect(Layer(LayerSurface::ColorMap), 0, 0, 640, 480, 0, 0, 0);
  Open({u8"黒"_sj}, u8"合成＃時間（500）＃"_sj);
  ASSERT_EQ(g.G_Sentaku_s, 1);
  Move(10, 10);
  EXPECT_EQ(g.result, 1);
  // One past the limit of 500. The clock moves just when told to, so the single tick below sees
  // the time as up, closes the choice and runs the line behind label 0.
  mClock.now += 501;
  FrameTick();
  EXPECT_EQ(g.G_Sentaku_s, 0);
  EXPECT_EQ(g.G_Sen_Benri2, 0);
  EXPECT_EQ(g.CurrentLine, LineOf("//0") + 1);
}

}  // namespace
}  // namespace tsumugi::test
