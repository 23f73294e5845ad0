// The start-up checks: the folder-depth rule on the Shift-JIS folder name, the writable-disk
// probe and the free-space question.
#include "host/startup_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

// Checks the two start-up checks by their return values and their recorded message boxes:
// CheckFolderDepth with real folders of exact length, CheckGameDisk with a real probe file and a
// replaceable free-space figure. For the depth check 1 means go on. For the disk check 0 means go
// on, 1 means the folder cannot be written and 2 means the player chose to quit. The game folder
// and the free-space probe are shared by the whole program, so the fixture takes the probe out
// again after the test.
const std::string kInitialTitle =
    u8"簡単ゲーム作成アプリケーション 「ツムギマルコ」（Ver 01.90A）"_sj;

class StartupChecks : public test::TempGameFolder {
 protected:
  // The probe is not part of the fixture, so a fake left in place would give its figure to the
  // tests that follow.
  void TearDown() override {
    SetFreeSpaceProbe(nullptr);
    TempGameFolder::TearDown();
  }
  // Checks the caption of the boxes along the way, so a test that compares texts covers the
  // captions too.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : mPlatform.messageBoxes.Shown()) {
      EXPECT_EQ(box.captionSjis, kInitialTitle);
      texts.push_back(box.textSjis);
    }
    return texts;
  }
};

// The limit lies between 151 and 152 bytes of the whole path. The kana cases tell the two
// encodings apart: at 151 Shift-JIS bytes the same path has 154 bytes of UTF-8 and must still
// pass.
TEST_F(StartupChecks, FolderDepthCountsTheShiftJisBytesOfTheFolderName) {
  struct Case {
    const char* what;
    std::string utf8Suffix;  // appended to the temporary folder to reach the length
    size_t sjisLength;
    int result;
  };
  // Kept as UTF-8 because the file system calls take the folder in that form. The cast is needed
  // where u8 literals have a character type of their own.
  const std::string kana = reinterpret_cast<const char*>(u8"データ");
  const Case cases[] = {
      {"151 bytes", "", 151, 1},
      {"152 bytes", "", 152, 0},
      // "データ" is 9 bytes of UTF-8 but 6 of Shift-JIS: the engine's form is what counts.
      {"151 bytes with kana", kana, 151, 1},
      {"152 bytes with kana", kana, 152, 0},
  };
  for (const Case& c : cases) {
    mPlatform.messageBoxes.ClearShown();
    // Three kana of two Shift-JIS bytes.
    size_t sjisSuffix = c.utf8Suffix.empty() ? 0 : 6;
    // Pads the path to the wanted length. With a temporary path of 20 bytes, 151 with kana gives
    // 151 - 20 - 1 - 6 = 124 letters, the 1 being the slash. The temporary path must be short
    // enough, since the subtraction is unsigned.
    std::string folder = mFolder.Path() + "/" +
                         std::string(c.sjisLength - mFolder.Path().size() - 1 - sjisSuffix, 'd') +
                         c.utf8Suffix;
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(platform::SetGameFolder(folder));
    std::string expected;
    ASSERT_TRUE(platform::Utf8ToSjis(folder, expected));
    // Proves that the padding hit the length before the rule is judged by it.
    ASSERT_EQ(expected.size(), c.sjisLength) << c.what;

    EXPECT_EQ(CheckFolderDepth(), c.result) << c.what;
    // The full Shift-JIS name is expected in the refused cases too, not a cut one.
    EXPECT_EQ(std::string(g.GameFolder), expected) << c.what;
    if (c.result == 1) {
      EXPECT_TRUE(Texts().empty()) << c.what;
    } else {
      EXPECT_EQ(
          Texts(),
          (std::vector<std::string>{
              u8"●このゲームのフォルダのある位置が深すぎるか、\n間に長い名前のフォルダをはさんで"_sj
              u8"います。\n\nゲームのフォルダを「ﾃﾞｽｸﾄｯﾌﾟ」などの\n浅い階層に移動する事をお勧めし"_sj
              u8"ます。"_sj,
              u8"●安全のため終了します。\n\n終了後にゲームのフォルダを「ﾃﾞｽｸﾄｯﾌﾟ」などの\n浅い階"_sj
              u8"層に移動してからプレイしてください。"_sj}))
          << c.what;
    }
  }
}

// The probe file must be gone after a successful check. An empty and a null folder name both give
// a real figure, while a folder that does not exist gives 0.
TEST_F(StartupChecks, WritableDiskWithRoomContinuesWithoutBoxes) {
  EXPECT_EQ(CheckGameDisk(), 0);
  EXPECT_TRUE(Texts().empty());
  EXPECT_FALSE(std::filesystem::exists(mFolder.Path() + "/dummy_test"));
  EXPECT_GT(FreeDiskSpace(""), 0u);
  EXPECT_GT(FreeDiskSpace(nullptr), 0u);
  EXPECT_EQ(FreeDiskSpace("no_such_folder"), 0u);
}

TEST_F(StartupChecks, UnwritableGameFolderEnds) {
  // A folder in the way of the probe file fails its creation even for root.
  std::filesystem::create_directories(mFolder.Path() + "/dummy_test");
  EXPECT_EQ(CheckGameDisk(), 1);
  std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind(u8"● 起動ディスクのミス！ \n\n「ＣＤ」や"_sj, 0), 0u);
  EXPECT_EQ(
      texts[1],
      u8"●安全のため終了します。\n\n終了後に「本作品のフォルダ」ごと「ﾃﾞｽｸﾄｯﾌﾟ」などの\n「ハー"_sj
      u8"ドディスクにコピー」してプレイしてください。\n"_sj);
  // The check may not clear away what stood in its path.
  EXPECT_TRUE(std::filesystem::is_directory(mFolder.Path() + "/dummy_test"));
}

// FakeFree has no state of its own, so the loop hands it the figure through this variable.
uint64_t sFakeFree = 0;
uint64_t FakeFree(const std::string&) { return sFakeFree; }

// The limit is 30,000,000 bytes, not 30 times 1024 times 1024: that figure passes without a box
// and one byte less brings the question. Yes shows a second notice and goes on with 0, no says
// goodbye and returns 2.
TEST_F(StartupChecks, LowFreeSpaceAsksWhetherToGoOn) {
  SetFreeSpaceProbe(&FakeFree);
  const std::string question =
      u8"●空き容量の不足注意！！\n\nハードディスクの空き容量が３０Ｍｂ以下です\n快適なプレイのため、"_sj
      u8"空き容量を確保することをお勧めします。\n\nこの状態でもプレイが可能ですが、\n問題が発生する"_sj
      u8"可能性があります\n\nこの状態でもプレイしますか？\n（ NOを押すと終了します）\n"_sj;
  const std::string goOn =
      u8"本作品を起動しますが、\n空き容量不足のため問題が発生する場合があります\n\n問題が発生した場合"_sj
      u8"は、一度終了し\nハードディスクに空き容量を確保してから\nプレイすることをお勧めします"_sj;
  struct Case {
    uint64_t free;
    bool yes;
    int result;
    std::vector<std::string> boxes;
  } cases[] = {
      {30000000, false, 0, {}},
      {29999999, true, 0, {question, goOn}},
      {29999999, false, 2, {question, u8"終了します\n"_sj}},
      {0, true, 0, {question, goOn}},  // free space unknown counts as none
  };
  for (const Case& c : cases) {
    mPlatform.messageBoxes.ClearShown();
    // The answer must be in place beforehand, as the box is answered inside CheckGameDisk.
    mPlatform.messageBoxes.SetAnswerYes(c.yes);
    sFakeFree = c.free;
    EXPECT_EQ(CheckGameDisk(), c.result) << c.free << " " << c.yes;
    EXPECT_EQ(Texts(), c.boxes) << c.free << " " << c.yes;
    if (!c.boxes.empty()) {
      EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].buttons, platform::MessageButtons::kYesNo);
    }
  }
}

}  // namespace
}  // namespace tsumugi
