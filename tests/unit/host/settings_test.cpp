// The settings file "tumu.ini": keys, value lines, comments, bad lines, the size limits that
// refuse the whole file, and the questions and notice that follow it.
#include "host/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

// Puts a tumu.ini into a temporary game folder, runs ReadSettings on it and checks the outcome in
// two places: the fields of the global engine state g and the list of recorded message boxes. Both
// outlive a single read, so the loops reset the state and clear the boxes before the next case.
// The later tests set the key fields by hand and call the questions and the notice directly,
// without a file. Text is Shift-JIS, so the size limits count bytes and a full-width character
// takes two.
const std::string kInitialTitle =
    u8"簡単ゲーム作成アプリケーション 「ツムギマルコ」（Ver 01.90A）"_sj;

class Settings : public test::TempGameFolder {
 protected:
  void PutIni(const std::string& bytes) { Put("tumu.ini", bytes); }
  // Collects the box texts in the order they were shown, so comparing the result checks number,
  // order and wording at once.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : mPlatform.messageBoxes.Shown()) texts.push_back(box.textSjis);
    return texts;
  }
};

// One file content with the state expected after reading it. Fields that the content does not
// touch are listed with their reset values, so a key that sets a wrong field fails its case.
struct IniCase {
  const char* what;
  std::string ini;
  int windowMode;
  std::string title;
  int noticeOff, mp3Choice, save, chunk;
  std::vector<std::string> boxes;
};

// A key counts when the line starts with it: text after it is ignored, but a space before it makes
// a bad line. The line after a title key is the title even if it looks like a key, so NoticeOffKey
// stays 0 there. A bad line gets a box and reading goes on. The byte 0x1A ends the file, so the
// chunk key behind it stays 0.
TEST_F(Settings, KeysValueLinesCommentsAndBadLines) {
  const IniCase cases[] = {
      {"windowed", u8"＃ウインドウ\n"_sj, 1, kInitialTitle, 0, 0, 0, 0, {}},
      {"other spelling", u8"＃ウィンドウ\n"_sj, 1, kInitialTitle, 0, 0, 0, 0, {}},
      {"ask for the mode", u8"＃ウインドウ 選択\n"_sj, 2, kInitialTitle, 0, 0, 0, 0, {}},
      {"title", u8"＃ゲーム名\nMy Game\n"_sj, 0, "My Game", 0, 0, 0, 0, {}},
      {"title key as value",
       u8"＃ゲームタイトル\n＃注意オフ\n"_sj,
       0,
       u8"＃注意オフ"_sj,
       0,
       0,
       0,
       0,
       {}},
      {"title as last line", u8"＃ゲーム名"_sj, 0, "", 0, 0, 0, 0, {}},
      {"empty title", u8"＃ゲーム名\n\n＃チャンク\n"_sj, 0, "", 0, 0, 0, 1, {}},
      {"text after a key", u8"＃注意オフ　です\n"_sj, 0, kInitialTitle, 1, 0, 0, 0, {}},
      {"comments and flags",
       u8"// comment\n／／ コメント\n\n＃ＭＰ３選択\n＃セーブ\n＃チャンク\n"_sj,
       0,
       kInitialTitle,
       0,
       1,
       1,
       1,
       {}},
      {"crlf", u8"＃ウインドウ\r\n＃ゲーム名\r\nT\r\n"_sj, 1, "T", 0, 0, 0, 0, {}},
      {"bad lines",
       u8"abc\n＃ウインドウ\n ＃セーブ\n"_sj,
       1,
       kInitialTitle,
       0,
       0,
       0,
       0,
       {u8"INIファイルの設定ミスです\nabc"_sj, u8"INIファイルの設定ミスです\n ＃セーブ"_sj}},
      {"half-width MP3 is no key",
       u8"＃MP3選択\n"_sj,
       0,
       kInitialTitle,
       0,
       0,
       0,
       0,
       {u8"INIファイルの設定ミスです\n＃MP3選択"_sj}},
      {"end of text byte", u8"＃セーブ\n\x1A＃チャンク\n"_sj, 0, kInitialTitle, 0, 0, 1, 0, {}},
      {"NUL bytes end a line",
       std::string("\0\0\0\n", 4) + u8"＃セーブ"_sj + std::string("\0junk\n", 6) +
           u8"＃ゲーム名\n"_sj + std::string("T\0x\n", 4),
       0,
       "T",
       0,
       0,
       1,
       0,
       {}},
  };
  for (const IniCase& c : cases) {
    // The settings are added to what g holds, so a flag or title from the previous case would show
    // up in this one.
    ResetEngineState();
    mPlatform.messageBoxes.ClearShown();
    PutIni(c.ini);
    ReadSettings();
    EXPECT_EQ(g.WindowMode, c.windowMode) << c.what;
    EXPECT_EQ(std::string(g.WindowTitle), c.title) << c.what;
    EXPECT_EQ(g.NoticeOffKey, c.noticeOff) << c.what;
    EXPECT_EQ(g.Mp3ChoiceKey, c.mp3Choice) << c.what;
    EXPECT_EQ(g.SaveKey, c.save) << c.what;
    EXPECT_EQ(g.ChunkKey, c.chunk) << c.what;
    EXPECT_EQ(Texts(), c.boxes) << c.what;
  }
}

// The bad line stands after the title lines, so its box already carries the new caption instead of
// the initial one.
TEST_F(Settings, BoxesCarryTheTitleReadSoFar) {
  PutIni(u8"＃ゲーム名\nNew Title\nbad line\n"_sj);
  ReadSettings();
  ASSERT_EQ(mPlatform.messageBoxes.Shown().size(), 1u);
  EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].captionSjis, "New Title");
}

// The window key stands on the first line of these files, well before the limit is passed.
// WindowMode 0 after a refusal therefore shows that nothing of the file was applied, not even the
// lines before the bad spot.
TEST_F(Settings, SizeLimitsAcceptTheLimitAndRefuseTheWholeFileBeyondIt) {
  // The 93 single bytes and one two-byte character end exactly on the limit, so a limit one byte
  // too small would split the character.
  const std::string line95 = std::string(93, 'x') + u8"あ"_sj;  // 95 bytes
  struct Case {
    const char* what;
    std::string ini;
    bool refused;
    const char* box;
  } cases[] = {
      {"95-byte line", u8"＃ウインドウ\n＃ゲーム名\n"_sj + line95 + "\n", false, nullptr},
      {"96-byte line", u8"＃ウインドウ\n＃ゲーム名\n"_sj + line95 + "y\n", true,
       u8"INIファイルに９５文字を超えた行があります"_sj},
      {"200 lines",
       u8"＃ウインドウ\n"_sj +
           [] {
             std::string s;
             // The key line and these 199 make 200 lines, the largest number accepted.
             for (int i = 0; i < 199; ++i) s += "//\n";
             return s;
           }(),
       false, nullptr},
      {"201 lines",
       u8"＃ウインドウ\n"_sj +
           [] {
             std::string s;
             // The key line and these 200 make 201 lines, one too many.
             for (int i = 0; i < 200; ++i) s += "//\n";
             return s;
           }(),
       true, u8"INIファイルの行数が２００行を超えています"_sj},
      {"201st line without a line end",
       u8"＃ウインドウ\n"_sj +
           [] {
             std::string s;
             for (int i = 0; i < 199; ++i) s += "//\n";
             return s + "x";
           }(),
       true, u8"INIファイルの行数が２００行を超えています"_sj},
  };
  for (const Case& c : cases) {
    ResetEngineState();
    mPlatform.messageBoxes.ClearShown();
    PutIni(c.ini);
    ReadSettings();
    EXPECT_EQ(g.WindowMode, c.refused ? 0 : 1) << c.what;
    if (c.refused) {
      // The accepted cases hold a null box, so it may be turned into a string only in this branch.
      EXPECT_EQ(Texts(), std::vector<std::string>{c.box}) << c.what;
      EXPECT_EQ(std::string(g.WindowTitle), kInitialTitle) << c.what;
    } else {
      EXPECT_TRUE(Texts().empty()) << c.what;
    }
  }
  ResetEngineState();
  // The title is the last line, has no line end and is exactly 95 bytes long: it must arrive
  // whole.
  PutIni(u8"＃ゲーム名\n"_sj + line95);
  ReadSettings();
  EXPECT_EQ(std::string(g.WindowTitle), line95);
}

TEST_F(Settings, MissingFileOrFolderChangesNothing) {
  ReadSettings();
  // A folder of that name can be found but not read as a file, and it must count as no file.
  std::filesystem::create_directories(mFolder.Path() + "/tumu.ini");
  ReadSettings();
  EXPECT_TRUE(mPlatform.messageBoxes.Shown().empty());
  EXPECT_EQ(g.WindowMode, 0);
  EXPECT_EQ(std::string(g.WindowTitle), kInitialTitle);
}

// WindowMode 2 stands for a choice still open. Yes turns it into 1 and no into 0, while Mp3Mode
// goes the other way round: yes gives 0 and no gives 1.
TEST_F(Settings, QuestionsSetTheModesFromTheAnswer) {
  for (bool yes : {true, false}) {
    ResetEngineState();
    mPlatform.messageBoxes.ClearShown();
    mPlatform.messageBoxes.SetAnswerYes(yes);
    g.WindowMode = 2;
    g.Mp3ChoiceKey = 1;
    AskWindowMode();
    AskMp3Mode();
    EXPECT_EQ(g.WindowMode, yes ? 1 : 0);
    EXPECT_EQ(g.Mp3Mode, yes ? 0 : 1);
    ASSERT_EQ(mPlatform.messageBoxes.Shown().size(), 2u);
    EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].buttons, platform::MessageButtons::kYesNo);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].textSjis.rfind(u8"●ゲームモードの設定\n\n"_sj, 0),
              0u);
    EXPECT_EQ(mPlatform.messageBoxes.Shown()[1].textSjis.rfind(
                  u8"●このゲームはＭＰ３を使用しています。"_sj, 0),
              0u);
    EXPECT_EQ(mPlatform.messageBoxes.Shown()[1].captionSjis, kInitialTitle);
  }
}

TEST_F(Settings, QuestionsAndNoticeOnlyWhenAskedFor) {
  // Mode 1 is already decided and the MP3 key is not set, so neither question may appear.
  g.WindowMode = 1;
  AskWindowMode();
  AskMp3Mode();
  g.NoticeOffKey = 1;
  ShowDirectXNotice();
  EXPECT_TRUE(mPlatform.messageBoxes.Shown().empty());
  EXPECT_EQ(g.WindowMode, 1);

  g.NoticeOffKey = 0;
  ShowDirectXNotice();
  ASSERT_EQ(mPlatform.messageBoxes.Shown().size(), 1u);
  EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].buttons, platform::MessageButtons::kOk);
  const std::string& text = mPlatform.messageBoxes.Shown()[0].textSjis;
  EXPECT_EQ(text.rfind(u8"●お楽しみいただく前に\n\n"_sj, 0), 0u);
  const std::string tail = u8"安心してプレイしてくださいね。\n"_sj;
  // The sizes are unsigned, so without this check a shorter text would wrap the subtraction below
  // and make substr throw.
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
}  // namespace tsumugi
