// Map mode: the free-distance scan, box contact, the frames' shares of a step, the colour
// names, the bitmap size reader, and the commands' refusals, entry list and events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "dispatch/interpreter.h"
#include "gfx/picture_files.h"
#include "map/map_commands.h"
#include "map/map_pictures.h"
#include "map/map_walk.h"
#include "platform/sjis_literal.h"
#include "support/headless_test.h"
#include "unit/gfx/bmp_writer.h"

namespace tsumugi::test {
namespace {

// Tests map mode from single functions up to whole scenario blocks. Command lines load characters
// and a map block into g and the layer surfaces, MapTick picks a direction and measures the way,
// and MapAnimationTick or MoveStep carries out the step and may fire an event that moves
// g.CurrentLine to a label. Walls are pixels in the colour map layer, which tests paint themselves
// or load from a picture. Errors appear as messages, which pile up until Pages is cleared.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
// Not pure red and blue, yet they belong to the colour classes 18 and 2, so the classes take in a
// range of shades.
constexpr uint16_t kRed = platform::RgbTo565(230, 20, 20);
constexpr uint16_t kBlue = platform::RgbTo565(20, 20, 230);

// Fixes the picture form so that the loader fits the bitmap link, which has no parameter for it.
int LoadFull(platform::Surface& surface, const char* name, int width, int height) {
  return LoadBmpToSurface(PictureForm::kFull, surface, name, width, height);
}

// Supplies surfaces, a bitmap loader and an open white map, with helpers to write pictures, run
// command lines and set up a hero. A test that needs walls paints them into Map().
class MapTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Both calls must come before the fill below, which writes into one of the layers.
    ASSERT_TRUE(CreateBackBuffer());
    ASSERT_TRUE(CreateLayerSurfaces());
    MapLinks links;
    links.loadBitmap = LoadFull;
    SetMapLinks(links);
    // The extension added to picture names: a script line "h0" stands for the file h0.bmp that
    // PutPicture writes.
    std::strcpy(g.bm_kaku, ".bmp");
    // White blocks nothing, so distances are limited by the map edges until a test paints a wall.
    Map().FillAll(kWhite);
    BuildMapColorSets();
  }
  // Releases in the reverse order of SetUp, with the characters' pictures going while the surfaces
  // still exist.
  void TearDown() override {
    ReleaseMapCharacters();
    SetMapLinks(MapLinks{});
    ReleaseLayerSurfaces();
    ReleaseBackBuffer();
    HeadlessTest::TearDown();
  }
  static platform::Surface& Map() { return Layer(LayerSurface::ColorMap); }
  // The right and bottom edges are not painted: 100 to 101 is a single column.
  static void Wall(int left, int top, int right, int bottom, uint16_t colour) {
    Map().Fill(platform::Rect{left, top, right, bottom}, colour);
  }
  // A 24-bit picture of one colour.
  void PutPicture(const std::string& name, int width, int height) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    // Bitmap rows are padded to four bytes: 6 pixels take 18 bytes and become 20, while 8 pixels
    // take 24 and stay so.
    const int row = (width * 3 + 3) / 4 * 4;
    // A dark grey, so that a drawn picture differs from a black background.
    layout.pixels.assign(static_cast<size_t>(row) * height, '\x40');
    Put(name + ".bmp", MakeBmp(layout));
  }
  // Runs the command lines from line 0 as the tick would, one command at a time.
  static void Run(const std::vector<std::string>& lines) {
    SetLines(lines);
    // The loop counts with g.CurrentLine itself because MapCommand moves it over the picture names
    // and numbers it has used. A separate counter would run those lines again.
    for (g.CurrentLine = 0; g.CurrentLine < static_cast<int>(lines.size()); ++g.CurrentLine) {
      if (lines[g.CurrentLine].rfind(u8"＃マップ"_sj, 0) == 0) MapCommand();
    }
  }
  // A hero of 32x32 pictures standing at (x, y) with its map running.
  void Hero(int x, int y, int frames) {
    std::vector<std::string> lines = {u8"＃マップ主人公"_sj};
    for (int f = 0; f < frames; ++f) {
      PutPicture("h" + std::to_string(f), 32, 32);
      lines.push_back("h" + std::to_string(f));
    }
    lines.push_back("");
    Run(lines);
    ASSERT_EQ(g.hyo_map_char_f[0], 1);
    g.map_C_hex_X[0] = x;
    g.map_C_hex_Y[0] = y;
    g.map_f = 1;
  }
};

// The distance is how far the box can move before its leading edge meets a wall or the map's edge,
// at most the length asked for. A box at 64 with width 32 covers columns 64 to 95, so a wall at
// 100 leaves 96 to 99, which is 4. The colour is the class of the wall met, 0 for black, or -1 if
// none was met. A box partly outside the map cannot move at all, not even back inside.
TEST_F(MapTest, ScanFindsTheFreeDistanceUpToWallsAndMapEdges) {
  Wall(100, 0, 640, 480, kBlack);
  struct Case {
    MapBox box;
    int dx, dy, length, expected, colour;
  } cases[] = {
      {{64, 100, 32, 32}, 1, 0, 32, 4, 0},      // wall at column 100: right edge ends at 99
      {{64, 100, 32, 32}, -1, 0, 100, 64, -1},  // the left map edge
      {{30, 3, 32, 32}, 0, -1, 32, 3, -1},      // the top map edge
      {{30, 440, 32, 32}, 0, 1, 32, 8, -1},     // the bottom map edge
      {{0, 0, 32, 32}, 0, 0, 32, 0, -1},        // no direction
      {{64, 100, 32, 32}, 1, 0, 0, 0, -1},      // no length
      {{620, 0, 32, 32}, -1, 0, 8, 0, -1},      // the box already reaches outside
      {{-1, 0, 32, 32}, 1, 0, 8, 0, -1},        // a negative position
      {{30, 100, 32, 32}, 1, 1, 8, 8, -1},      // diagonal in the open
  };
  for (const Case& c : cases) {
    const ScanResult r = ScanWalls(c.box, c.dx, c.dy, c.length);
    EXPECT_EQ(r.distance, c.expected) << c.box.x << "," << c.box.y << " " << c.dx << c.dy;
    EXPECT_EQ(r.colorClass, c.colour) << c.box.x << "," << c.box.y;
  }
}

// A dot that is seen stops the box after the 4 columns between 95 and 100; a dot that is missed
// lets it go the full 32. Rows 102, 117 and 129 lie between samples, and row 132 is just below the
// box.
TEST_F(MapTest, ScanSamplesTheLeadingEdgeEveryFourPixelsFromBothEnds) {
  // A 32-row box at row 100 samples rows 100, 104, ... 116 from the top and 131, 127, ...
  // 115 from the bottom: a one-pixel dot of wall is found only on a sampled row.
  const std::pair<int, int> cases[] = {{100, 4}, {102, 32}, {116, 4}, {117, 32},
                                       {127, 4}, {129, 32}, {131, 4}, {132, 32}};
  for (const auto& [row, expected] : cases) {
    // Wipes the previous dot, which would otherwise stop the box in the later cases.
    Map().FillAll(kWhite);
    Wall(100, row, 101, row + 1, kBlack);
    EXPECT_EQ(ScanWalls({64, 100, 32, 32}, 1, 0, 32).distance, expected) << row;
  }
}

// The result is the gap to the still box, but not more than the length: from 60 the right side is
// at 92, so 100 - 92 = 8. Boxes must share at least one row or column to meet. At y 131 the moving
// box shares row 131 and stops, at y 132 it passes. A box that touches, overlaps, has no direction
// or reaches outside the map gets 0.
TEST_F(MapTest, ContactDistanceStopsAMovingBoxAtTheStillOne) {
  const MapBox still{100, 100, 32, 32};
  struct Case {
    MapBox moving;
    int dx, dy, length, expected;
  } cases[] = {
      {{60, 100, 32, 32}, 1, 0, 16, 8},    // 8 pixels apart
      {{68, 100, 32, 32}, 1, 0, 16, 0},    // touching: no move left
      {{80, 100, 32, 32}, 1, 0, 16, 0},    // overlapping already
      {{60, 140, 32, 32}, 1, 0, 16, 16},   // passes below it
      {{60, 131, 32, 32}, 1, 0, 16, 8},    // one row shared
      {{60, 132, 32, 32}, 1, 0, 16, 16},   // edges touch: no overlap
      {{100, 140, 32, 32}, 0, -1, 16, 8},  // from below
      {{140, 100, 32, 32}, -1, 0, 4, 4},   // too far for this length
      {{620, 100, 32, 32}, -1, 0, 16, 0},  // partly outside the map
      {{60, 100, 32, 32}, 0, 0, 16, 0},    // no direction
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContactDistance(still, c.moving, c.dx, c.dy, c.length), c.expected)
        << c.moving.x << "," << c.moving.y;
  }
}

// The frames split the distance by running totals, so that rounding loses nothing: 10 over 4
// frames should stand at 2, 5, 7 and 10, which gives moves of 2, 3, 2, 3. A plain 10 / 4 per frame
// would end at 8.
TEST_F(MapTest, FramesShareAStepExactly) {
  Hero(100, 100, 4);
  g.map_C_idou[0] = 10;
  g.map_X_add[0] = 1;
  g.map_C_houkou[0] = 3;
  // Fixes the reachable distance for the whole step; MoveStep then shares out that figure.
  StartMove(0);
  ASSERT_EQ(g.map_C_kanou_idou_kyori[0], 10);
  std::vector<int> moves;
  for (int i = 0; i < 4; ++i) {
    const int before = g.map_C_hex_X[0];
    MoveStep(0);
    moves.push_back(g.map_C_hex_X[0] - before);
  }
  EXPECT_EQ(moves, (std::vector<int>{2, 3, 2, 3}));
  // The last frame ends the step, which lets the hero take a new direction, and the frame number
  // returns to the first.
  EXPECT_EQ(g.map_char_ani_f[0], 0);
  EXPECT_EQ(g.map_char_ani_no[0], 0);
}

TEST_F(MapTest, AStepEndsWhenItsSetHasFewerFramesThanItsFrameNumber) {
  Hero(100, 100, 4);
  g.map_X_add[0] = 1;
  StartMove(0);
  MoveStep(0);
  MoveStep(0);
  // Two moves have been made, so the frame number is now beyond a set of one frame. The step must
  // end there instead of using a frame the set does not have.
  g.map_char_ani_max[0] = 1;  // the set reloaded with one frame mid-step
  MoveStep(0);
  EXPECT_EQ(g.map_char_ani_f[0], 0);
  EXPECT_EQ(g.map_char_ani_no[0], 0);
}

// A mover with one frame takes its whole step in one animation tick. From 400 it goes 32 down to
// 432, and then just 16 to 448, because 480 - 32 = 448 is the lowest place for its box. Being cut
// short sets map_char_atari, the sign that the way is blocked. The second half sets a pause by
// hand.
TEST_F(MapTest, WalkersPauseFiveTicksAndBouncersKeepTheirWayUntilStopped) {
  Hero(0, 0, 1);
  PutPicture("g", 32, 32);
  Run({u8"＃マップキャラ1"_sj, "g", "", u8"＃マップキャラ1位置"_sj, "100", "400",
       u8"＃マップキャラ1動障害物"_sj});
  g.map_f = 1;
  MapTick();  // facing down, the way is free for a whole step
  EXPECT_EQ(g.map_Y_add[1], 1);
  MapAnimationTick();
  EXPECT_EQ(g.map_C_hex_Y[1], 432);
  EXPECT_EQ(g.map_char_atari[1], 0);
  MapTick();  // still free: the same way, now stopped by the map's edge
  EXPECT_EQ(g.map_Y_add[1], 1);
  MapAnimationTick();
  EXPECT_EQ(g.map_C_hex_Y[1], 448);
  EXPECT_EQ(g.map_char_atari[1], 1);

  // Mode 1 is the random walk, the value that the random command sets.
  g.map_char_ugoki[1] = 1;
  g.map_char_mati_f[1] = 1;
  g.map_char_ani_f[1] = 1;
  // The pause uses up MoveStep calls without moving: after four the character is still busy, the
  // fifth sets it free, and its position stays 448.
  for (int tick = 0; tick < 4; ++tick) {
    MoveStep(1);
    EXPECT_EQ(g.map_char_ani_f[1], 1) << tick;
  }
  MoveStep(1);
  EXPECT_EQ(g.map_char_ani_f[1], 0);
  EXPECT_EQ(g.map_char_mati_f[1], 0);
  EXPECT_EQ(g.map_C_hex_Y[1], 448);
}

// Short names are contained in longer ones: trying 赤 before 赤紫 would give 18 instead of 19. An
// added 通過 does not change the class. Text that names no colour gives -1, and so does a character
// entry, which the entry list has to recognise by other means.
TEST_F(MapTest, ColourNamesAreTriedLongestFirst) {
  const std::pair<const char*, int> cases[] = {
      {u8"赤紫"_sj, 19},     {u8"赤"_sj, 18},
      {u8"青紫通過"_sj, 11}, {u8"青通過"_sj, 2},
      {u8"青緑"_sj, 7},      {u8"黄緑"_sj, 15},
      {u8"黄"_sj, 24},       {u8"明るいシアン"_sj, 17},
      {u8"明るい赤"_sj, 22}, {u8"暗いマゼンタ"_sj, 10},
      {u8"マゼンタ"_sj, 20}, {u8"グレー"_sj, 13},
      {u8"黒"_sj, 0},        {u8"ピンク"_sj, -1},
      {u8"キャラ1"_sj, -1},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ColorClassOfName(name), expected) << name;
  EXPECT_EQ(ColorClassOfPixel(kRed), 18);
  EXPECT_EQ(ColorClassOfPixel(kBlue), 2);
  EXPECT_EQ(ColorClassOfPixel(kWhite), 26);
  EXPECT_EQ(ColorClassOfPixel(platform::RgbTo565(128, 128, 128)), 13);
}

// Sizes come from both the 40-byte and the 12-byte header, and a picture stored top-down still
// reports a positive height. A side of 0 or above 4096 is refused, while 4096 itself is accepted.
TEST_F(MapTest, BitmapSizesAreReadAsTheReaderReadsThem) {
  struct Case {
    BmpLayout layout;
    bool ok;
    int w, h;
  } cases[] = {
      {{.headerSize = 40, .width = 32, .height = 48}, true, 32, 48},
      {{.headerSize = 12, .width = 7, .height = 5}, true, 7, 5},
      {{.tag = true, .width = 3, .height = 2}, true, 3, 2},
      {{.width = 9, .height = 4, .topDown = true}, true, 9, 4},
      {{.width = 0, .height = 4}, false, 0, 0},
      {{.width = 4097, .height = 4}, false, 0, 0},
      {{.width = 4096, .height = 1}, true, 4096, 1},
  };
  for (const Case& c : cases) {
    const std::string bytes = MakeBmp(c.layout);
    int w = 0;
    int h = 0;
    EXPECT_EQ(ReadBitmapSize(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), w, h),
              c.ok)
        << c.layout.width;
    // A refused bitmap has no size to compare.
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
  // Twenty bytes end inside the header, so the reader has to check the length it is given before
  // it takes the size.
  const std::string cut = MakeBmp(BmpLayout{}).substr(0, 20);
  int w = 0;
  int h = 0;
  EXPECT_FALSE(ReadBitmapSize(reinterpret_cast<const uint8_t*>(cut.data()), cut.size(), w, h));
}

// Character numbers go up to 25. The long row of full-width digits must be refused as too large
// and not wrap round to a number in range. Commands for a character that was not loaded are
// refused as well, except switching it off.
TEST_F(MapTest, CommandLinesAreRefusedInTheirOwnWords) {
  const std::pair<const char*, const char*> cases[] = {
      {u8"＃マップキャラ26"_sj, u8"マップキャラの番号が25を超えています"_sj},
      {u8"＃マップキャラ９９９９９９９９９９９９"_sj, u8"マップキャラの番号が25を超えています"_sj},
      {u8"＃マップキャラ"_sj, u8"マップキャラの番号がありません"_sj},
      {u8"＃マップ主人公2"_sj, u8"マップ主人公に数が入っています"_sj},
      {u8"＃マップ主人公位置"_sj, u8"このマップキャラ（又は主人公）が設定されていません"_sj},
      {u8"＃マップ絵"_sj, u8"＃マップは主人公、キャラ、裏画面などの使い方をして下さい"_sj},
      {u8"＃マップ裏画面"_sj, u8"マップ主人公が設定されていません"_sj},
      {u8"＃マップキャラ3右反転"_sj, u8"このマップキャラ（又は主人公）が設定されていません"_sj},
  };
  for (const auto& [line, message] : cases) {
    // Messages add up, and the check below counts exactly one.
    Pages().clear();
    Run({line});
    ASSERT_EQ(Messages().size(), 1u) << line;
    EXPECT_EQ(Messages()[0], message) << line;
  }
  // Off for a character that does not exist is no error.
  Pages().clear();
  Run({u8"＃マップキャラ 2 オフ"_sj});
  EXPECT_TRUE(Messages().empty());
}

// Sizes are brought into range, 2000 to 640 and -5 to 1, but an x of 700 outside the map becomes 0
// instead of the nearest edge. Spaces in the commands and a full-width digit are accepted. The one
// message comes from the last line, since the hero cannot be given a way of moving by itself.
TEST_F(MapTest, CharactersTakeTheirSizesPositionsAndModes) {
  Hero(0, 0, 1);
  PutPicture("g", 20, 40);
  Run({u8"＃マップキャラ１"_sj, "g", "", u8"＃マップキャラ1 サイズ"_sj, "2000", "-5",
       u8"＃マップキャラ1位置"_sj, "700", "300", u8"＃マップキャラ1 動 ランダム"_sj,
       u8"＃マップ主人公移動"_sj, "8", u8"＃マップ主人公動"_sj});
  EXPECT_EQ(g.hyo_map_char_f[1], 1);
  EXPECT_EQ(g.map_C_hex_W[1], 640);
  EXPECT_EQ(g.map_C_hex_H[1], 1);
  EXPECT_EQ(g.map_C_hex_X[1], 0);
  EXPECT_EQ(g.map_C_hex_Y[1], 300);
  EXPECT_EQ(g.map_char_ugoki[1], 1);
  EXPECT_EQ(g.map_C_idou[0], 8);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{u8"＃マップキャラ（又は主人公）の使い方が間違っています"_sj});
}

// Set 1 is left and set 3 is right. Mirroring to the left needs the right set, so the first try is
// refused although the hero has other pictures. The new set takes frame count and size from its
// source: one frame, 16 wide.
TEST_F(MapTest, MirroredSetsComeFromTheOppositeSet) {
  Hero(0, 0, 2);
  Run({u8"＃マップ主人公左反転"_sj});
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"反転元のマップキャラがまだありません"_sj});
  PutPicture("r0", 16, 24);
  Run({u8"＃マップ主人公右"_sj, "r0", "", u8"＃マップ主人公左反転"_sj});
  EXPECT_EQ(g.map_char_ani_max[1], 1);
  EXPECT_EQ(g.houkou_sur_NO[1], 1);
  EXPECT_EQ(g.map_C_hanten[1], 1);
  ASSERT_NE(CharacterPicture(0, 1, 0), nullptr);
  EXPECT_EQ(CharacterPicture(0, 1, 0)->Width(), 16);
}

TEST_F(MapTest, PictureLinesAreReportedWhenMissingTooManyOrUnreadable) {
  for (int f = 0; f < 10; ++f) PutPicture("f" + std::to_string(f), 8, 8);
  Put("broken.bmp", "BM");
  std::vector<std::string> ten = {u8"＃マップ主人公"_sj};
  for (int f = 0; f < 10; ++f) ten.push_back("f" + std::to_string(f));
  ten.push_back("");
  Run(ten);
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"キャラクターのアニメ枚数が多すぎます"_sj});
  Pages().clear();
  // The name in the middle exists as a file but cannot be loaded. It keeps its place as an empty
  // frame, so the count stays 3 and f1 remains frame 2. Code that uses a frame must therefore
  // expect a null picture.
  Run({u8"＃マップ主人公"_sj, "f0", "broken", "f1", ""});
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"追加サーフェスの作成に失敗しました"_sj});
  EXPECT_EQ(g.map_char_ani_max[0], 3);
  EXPECT_EQ(CharacterPicture(0, 0, 1), nullptr);
  DrawMapCharacters(BackBuffer());  // the empty frame draws nothing
  Pages().clear();
  Run({u8"＃マップ主人公"_sj, "nothing", ""});
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"キャラクター用の絵のファイルがありません"_sj});
  Pages().clear();
  Run({u8"＃マップ主人公"_sj, ""});
  EXPECT_EQ(Messages(),
            std::vector<std::string>{u8"マップキャラ（又は主人公）の絵が指定されていません"_sj});
}

TEST_F(MapTest, TheEntryListStopsAfter101EntriesAndSkipsTheRest) {
  Hero(0, 0, 1);
  PutPicture("town", 640, 480);
  std::vector<std::string> lines = {u8"＃マップ裏画面"_sj, "town"};
  for (int i = 0; i < 105; ++i) lines.push_back(u8"赤"_sj);
  lines.push_back("");
  lines.push_back(u8"＃＃＃＃"_sj);
  SetLines(lines);
  g.CurrentLine = 0;
  MapCommand();
  EXPECT_EQ(Messages(), std::vector<std::string>{u8"マップ裏画面の選択肢が９９を超えています"_sj});
  EXPECT_EQ(g.CurrentLine, 106);  // the last entry line: the empty line runs next
  EXPECT_EQ(g.map_sen_Max, 101);
  EXPECT_EQ(g.map_mode_f, 0);
}

// Entry n belongs to label ＃n. Red is listed as entries 1 and 3, and the later one wins, so colour
// 18 leads to ＃3. Black counts as an event colour although it is not listed.
TEST_F(MapTest, TheMapBlockStartsAndItsEventsTakeTheLastEqualEntry) {
  Hero(64, 100, 2);
  PutPicture("town", 640, 480);
  Run({u8"＃マップ裏画面"_sj, "town", u8"赤"_sj, u8"キャラ1"_sj, u8"赤"_sj, "", u8"＃1"_sj, "one",
       u8"＃2"_sj, "two", u8"＃3"_sj, "three", u8"＃＃＃＃"_sj});
  // Run went on past the block; set the line back to where the map block left it.
  g.CurrentLine = 4;
  EXPECT_EQ(g.map_mode_f, 1);
  EXPECT_EQ(g.map_f, 1);
  EXPECT_EQ(g.map_start_n, 4);
  EXPECT_EQ(g.map_end_n, 12);
  EXPECT_EQ(g.map_sen_Max, 3);
  EXPECT_TRUE(IsBlockColor(18));
  EXPECT_TRUE(IsEventColor(0));
  // Firing stops the map and moves on to the label's text.
  FireMapEvent(0, 18);
  EXPECT_EQ(g.CurrentLine, 11);  // after ＃3
  EXPECT_EQ(g.map_f, 0);
  // A character touching the hero fires only with 相互 on the first entry.
  g.map_f = 1;
  g.CurrentLine = 4;
  // Contact with a character is passed as 1000 plus its number, so 1001 matches the entry for
  // character 1.
  FireMapEvent(1, 1001);
  EXPECT_EQ(g.map_f, 1);
  g.map_iro_sen_switch[0] = 2;
  FireMapEvent(1, 1001);
  EXPECT_EQ(g.CurrentLine, 9);
  // An entry whose label is missing is reported and the map goes on.
  g.map_f = 1;
  g.CurrentLine = 4;
  // Makes entry 4 the one that matches class 6; the block has labels up to ＃3.
  g.map_iro_sen[0] = 5;
  g.map_sen_Max = 4;
  g.map_iro_sen[3] = 6;
  FireMapEvent(0, 6);
  EXPECT_EQ(Messages().back(), u8"該当ラベルがありません"_sj);
  EXPECT_EQ(g.map_f, 1);
}

TEST_F(MapTest, TheHeroStopsAtAWallAndFiresItsColour) {
  Hero(64, 100, 2);
  Wall(100, 0, 640, 480, kRed);
  PutPicture("town", 640, 480);
  // The colour map comes from the file; paint its wall after loading.
  Run({u8"＃マップ裏画面"_sj, "town", u8"赤"_sj, "", u8"＃1"_sj, "x", u8"＃＃＃＃"_sj});
  Map().FillAll(kWhite);
  Wall(100, 0, 640, 480, kRed);
  // The last entry line, where a running map rests.
  g.CurrentLine = 2;
  g.map_X_add[0] = 1;
  g.map_C_houkou[0] = 3;
  MapTick();
  EXPECT_EQ(g.map_C_kanou_idou_kyori[0], 4);
  EXPECT_EQ(g.map_stp_col_no, 18);
  MapAnimationTick();
  EXPECT_EQ(g.map_C_hex_X[0], 68);
  EXPECT_EQ(g.map_f, 0);
  EXPECT_EQ(g.CurrentLine, 5);
  EXPECT_EQ(g.map_char_ani_f[0], 0);
}

// The box may differ in size from the picture: the picture is centred across it and its feet stand
// on the bottom edge.
TEST_F(MapTest, DrawingCentresOnTheBoxBottomAndClips) {
  PutPicture("p", 8, 16);
  Run({u8"＃マップ主人公"_sj, "p", ""});
  // Set after loading, because the load gives the box the size of the picture.
  g.map_C_hex_W[0] = 20;
  g.map_C_hex_H[0] = 20;
  g.map_C_hex_X[0] = 630;
  g.map_C_hex_Y[0] = 470;
  BackBuffer().FillAll(kBlack);
  DrawMapCharacters(BackBuffer());
  // x = 630 + 6 = 636, y = 470 + 4 = 474; cut at the right and bottom edges.
  EXPECT_EQ(BackBuffer().Row(474)[635], kBlack);
  EXPECT_NE(BackBuffer().Row(474)[636], kBlack);
  // The corner pixel shows that the part inside the screen is drawn to its very end.
  EXPECT_NE(BackBuffer().Row(479)[639], kBlack);
  EXPECT_EQ(BackBuffer().Row(473)[636], kBlack);
}

// Names and sizes stay in g when the pictures are released, and the restore rebuilds the pictures
// from them, mirrored sets included. The result tells what failed: -1 for an impossible size, -2
// for a character picture and -4 for the map's own picture.
TEST_F(MapTest, RestoreRebuildsPicturesAndReportsAMissingOne) {
  PutPicture("p", 8, 16);
  PutPicture("q", 6, 6);
  Run({u8"＃マップ主人公"_sj, "p", "", u8"＃マップ主人公右"_sj, "q", "",
       u8"＃マップ主人公左反転"_sj});
  ReleaseCharacterPictures();
  EXPECT_EQ(RestoreMapCharacters(), 0);
  ASSERT_NE(CharacterPicture(0, 1, 0), nullptr);
  EXPECT_EQ(CharacterPicture(0, 0, 0)->Height(), 16);
  // Damaged values: a huge size, a name that does not load.
  ReleaseCharacterPictures();
  g.map_chara_W[FrameIndex(0, 3, 0)] = 100000;
  EXPECT_EQ(RestoreMapCharacters(), -1);
  // Put right again, as the size error would hide the bad name.
  g.map_chara_W[FrameIndex(0, 3, 0)] = 6;
  std::strcpy(g.map_char_Fname[FrameIndex(0, 3, 0)], "gone");
  EXPECT_EQ(RestoreMapCharacters(), -2);
  // With the map running its picture is needed as well; the good name below lets the restore get
  // that far.
  g.map_f = 1;
  std::strcpy(g.map_char_Fname[FrameIndex(0, 3, 0)], "q");
  std::strcpy(g.map_ura_fname, "gone");
  EXPECT_EQ(RestoreMapCharacters(), -4);
}

// Whatever is wrong with a block, it must give exactly one message and leave both the map mode and
// the map off.
TEST_F(MapTest, TheMapBlockIsRefusedInItsOwnWords) {
  PutPicture("town", 640, 480);
  struct Case {
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {{u8"＃マップ裏画面"_sj, "town", u8"赤"_sj, "", u8"＃1"_sj},
       u8"＃＃＃＃の位置がおかしいかありません"_sj},
      {{u8"＃マップ裏画面"_sj, "", u8"赤"_sj}, u8"＃マップ裏画面の"_sj},
      {{u8"＃マップ裏画面"_sj, "nowhere", u8"赤"_sj},
       u8"＃マップ裏画面の「裏画面」ファイル名が違います"_sj},
      {{u8"＃マップ裏画面"_sj, "town", u8"ピンク"_sj, "", u8"＃＃＃＃"_sj},
       u8"＃マップ裏画面の色（又はキャラＮＯ）の指定ミスです"_sj},
      {{u8"＃マップ裏画面"_sj, "town", u8"キャラ"_sj, "", u8"＃＃＃＃"_sj},
       u8"マップキャラの番号がありません"_sj},
  };
  for (const Case& c : cases) {
    ReleaseMapCharacters();
    // A block without a hero is refused for that reason alone, so a hero is needed to reach these
    // messages.
    Hero(0, 0, 1);
    // Hero turns the map on, which would spoil the check that the refused block did not.
    g.map_f = 0;
    Pages().clear();
    SetLines(c.lines);
    g.CurrentLine = 0;
    MapCommand();
    ASSERT_EQ(Messages().size(), 1u) << c.lines[1];
    EXPECT_EQ(Messages()[0], c.message);
    EXPECT_EQ(g.map_mode_f, 0);
    EXPECT_EQ(g.map_f, 0);
  }
  // No entries at all is a map without events: only black stops the hero.
  Pages().clear();
  // The empty line directly after the picture name ends the entry list with no entries.
  SetLines({u8"＃マップ裏画面"_sj, "town", "", u8"＃＃＃＃"_sj});
  g.CurrentLine = 0;
  MapCommand();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(g.map_mode_f, 1);
  EXPECT_EQ(g.map_sen_Max, 0);
}

TEST_F(MapTest, ALabelPastLine4500OrBeforeTheBlockIsRefused) {
  Hero(0, 0, 1);
  std::vector<std::string> lines(4510, "x");
  lines[0] = u8"＃マップ裏画面"_sj;
  lines[1] = "town";
  lines[2] = u8"赤"_sj;
  lines[3] = "";
  lines[4502] = u8"＃1"_sj;
  lines[4505] = u8"＃＃＃＃"_sj;
  SetLines(lines);
  // Entry and line are set by hand to what a map block would leave, so no block has to be run.
  g.map_sen_Max = 1;
  g.map_iro_sen[0] = 18;
  g.CurrentLine = 3;
  FireMapEvent(0, 18);
  EXPECT_EQ(Pages().back().secondText, u8"該当ラベルが４５００行を超えました"_sj);
  EXPECT_EQ(g.map_f, 1);
  EXPECT_EQ(g.CurrentLine, 3);
}

// The first command takes the characters off but keeps the hero, so the map goes on. The second
// takes the hero too, which releases its pictures and stops the map.
TEST_F(MapTest, AllOffFormsTakeTheCharactersOff) {
  Hero(0, 0, 1);
  PutPicture("g", 8, 8);
  Run({u8"＃マップキャラ1"_sj, "g", "", u8"＃マップキャラ24"_sj, "g", "", u8"＃マップキャラ25"_sj,
       "g", ""});
  SetLines({u8"＃全マップキャラオフ"_sj, u8"＃全画面オフ"_sj});
  g.CurrentLine = 0;
  // Run handles map commands alone, so these two lines go through the interpreter.
  ExecuteLine();
  EXPECT_EQ(g.hyo_map_char_f[0], 1);
  EXPECT_EQ(g.hyo_map_char_f[1], 0);
  EXPECT_EQ(g.hyo_map_char_f[24], 0);
  EXPECT_EQ(g.hyo_map_char_f[25], 1);  // 25 takes no part in the map
  EXPECT_EQ(g.map_f, 1);
  g.CurrentLine = 1;
  ExecuteLine();
  EXPECT_EQ(g.hyo_map_char_f[0], 0);
  EXPECT_EQ(g.map_f, 0);
  EXPECT_EQ(CharacterPicture(0, 0, 0), nullptr);
  EXPECT_TRUE(Messages().empty());
}

// Reaching the end line means that an event's text is done. With a hero the map picture is loaded
// again and the map resumes; a picture that can no longer be loaded is reported; without a hero
// the map mode ends.
TEST_F(MapTest, TheBlockEndResumesTheMapOrEndsItWithoutTheHero) {
  Hero(64, 100, 1);
  PutPicture("town", 640, 480);
  SetLines({u8"＃マップ裏画面"_sj, "town", u8"赤"_sj, "", u8"＃1"_sj, "x", u8"＃＃＃＃"_sj});
  g.CurrentLine = 0;
  MapCommand();
  ASSERT_EQ(g.map_end_n, 6);
  g.map_f = 0;
  g.CurrentLine = 6;
  ExecuteLine();
  EXPECT_EQ(g.map_f, 1);
  EXPECT_EQ(g.CurrentLine, 1);  // the tick's advance puts it on the last entry line
  g.map_f = 0;
  g.CurrentLine = 6;
  // The file name is changed in the scenario and in g, so the reload fails whichever of the two it
  // uses.
  SetLines({u8"＃マップ裏画面"_sj, "gone", u8"赤"_sj, "", u8"＃1"_sj, "x", u8"＃＃＃＃"_sj});
  std::strcpy(g.map_ura_fname, "gone");
  ExecuteLine();
  EXPECT_EQ(Messages().back(), u8"＃マップ裏画面の「裏画面」ファイルに異常です"_sj);
  // Without the hero the end line just closes the block, and the missing picture no longer
  // matters.
  RemoveMapCharacter(0);
  g.CurrentLine = 6;
  ExecuteLine();
  EXPECT_EQ(g.map_f, 0);
  EXPECT_EQ(g.map_mode_f, 0);
}

}  // namespace
}  // namespace tsumugi::test
