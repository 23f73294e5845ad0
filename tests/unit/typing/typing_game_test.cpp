// The typing game: the ＃タイピング lines, the box's layout and drawing, the keys typed, the time
// taken and the end by time limit, and what a damaged state cannot make it do.
#include "typing/typing_game.h"

#include <cstring>
#include <string>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "dispatch/interpreter.h"
#include "gfx/composition.h"
#include "host/window_proc.h"
#include "platform/jis_keyboard.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "typing/key_sounds.h"
#include "typing_fixture.h"

namespace tsumugi::test {
namespace {

void Key(int key) {
  platform::WindowMessage msg;
  msg.type = platform::MessageType::kKeyDown;
  msg.key = key;
  WindowProc(msg);
}

void Keys(const char* keys) {
  for (const char* k = keys; *k != '\0'; ++k) Key(platform::JisVirtualKey(*k));
}

const std::string kTyping = u8"＃タイピング"_sj;
const std::string kQuestion = u8"日本"_sj;
const std::string kReading = u8"にほん"_sj;
const std::string kTime = u8"時間"_sj;

TEST_F(TypingTest, ModeWordsSwitchTheConversion) {
  SetLines({kTyping + u8"かな"_sj, kTyping, kQuestion, kReading, "", kTyping + u8"ローマ"_sj});
  ExecuteLine();
  EXPECT_EQ(g.type_KANA, 1);
  EXPECT_EQ(g.tipinngu_F, 0);
  g.CurrentLine = 1;
  ExecuteLine();
  EXPECT_STREQ(g.type_key, u8"ﾆﾎﾝ"_sj);
  // The empty line after the reading stays for the scenario.
  EXPECT_EQ(g.CurrentLine, 3);
  g.CurrentLine = 5;
  ExecuteLine();
  EXPECT_EQ(g.type_KANA, 0);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(TypingTest, TypingTheKeysEndsTheGameAndStoresTheTime) {
  DeclareNumber(kTime.c_str(), -1);
  SetLines({kTyping, kQuestion, kReading, kTime});
  ExecuteLine();
  ASSERT_EQ(g.tipinngu_F, 1);
  EXPECT_STREQ(g.type_Q, kQuestion.c_str());
  EXPECT_STREQ(g.type_key, "nihon");
  EXPECT_EQ(g.type_time_F, 1);
  EXPECT_EQ(g.CurrentLine, 3);

  Keys("n");
  Key('X');   // wrong: the highlight stays
  Key(0x69);  // the numeric pad's 9, whose code is that of "i" in small letters
  EXPECT_EQ(g.type_n, 1);
  mPlatform.clock.Advance(1234);
  Keys("iho");
  EXPECT_EQ(g.tipinngu_F, 1);
  Keys("n");
  EXPECT_EQ(g.tipinngu_F, 0);
  EXPECT_EQ(g.type_n, 0);
  EXPECT_EQ(g.type_time_F, 0);
  EXPECT_EQ(NumberValue(kTime.c_str()), 1234);
  // Keys after the end go nowhere.
  Keys("n");
  EXPECT_EQ(g.type_n, 0);
}

TEST_F(TypingTest, ReportsBadQuestionsAndKeepsTheGameClosed) {
  const struct {
    std::vector<std::string> lines;
    const char* message;
    std::string second;
  } cases[] = {
      {{kTyping, ""}, u8"タイピング問題がありません"_sj, ""},
      {{kTyping, kQuestion, ""}, u8"タイピングする文字がありません"_sj, ""},
      {{kTyping, kQuestion, u8"ニホン"_sj},
       u8"タイピング文字はひらがな指定してください"_sj,
       u8"ニホン"_sj},
  };
  for (const auto& c : cases) {
    Pages().clear();
    g.ErrorShowing = 0;
    SetLines(c.lines);
    ExecuteLine();
    ASSERT_EQ(Pages().size(), 1u) << c.message;
    EXPECT_EQ(Pages()[0].message, c.message);
    EXPECT_EQ(Pages()[0].secondText, c.second);
    EXPECT_EQ(g.tipinngu_F, 0);
  }
}

TEST_F(TypingTest, AnUndeclaredTimeVariableIsReportedAndTheGameRuns) {
  SetLines({kTyping, kQuestion, kReading, u8"無い"_sj});
  ExecuteLine();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"該当する変数が宣言されていません"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"無い"_sj);
  EXPECT_EQ(g.tipinngu_F, 1);
  EXPECT_EQ(g.type_time_F, 0);
  EXPECT_EQ(g.CurrentLine, 3);
}

// A reading that converts to nothing: the first key ends the game.
TEST_F(TypingTest, AnEmptyKeyStringEndsWithTheFirstKey) {
  SetLines({kTyping, kQuestion, u8"ゃ"_sj});
  ExecuteLine();
  ASSERT_EQ(g.tipinngu_F, 1);
  Key('A');
  EXPECT_EQ(g.tipinngu_F, 0);
}

TEST_F(TypingTest, TheTimeLimitEndsTheGameWithTheLimitAsTime) {
  DeclareNumber(kTime.c_str(), 0);
  SetLines({kTyping, kQuestion, kReading, kTime});
  ExecuteLine();
  Keys("ni");
  g.sentaku_TimeUp_s = 1;
  g.Time_Up = 5000;
  TypingTimeUp();
  EXPECT_EQ(g.tipinngu_F, 0);
  EXPECT_EQ(g.sentaku_TimeUp_s, 0);
  EXPECT_EQ(NumberValue(kTime.c_str()), 5000);
  EXPECT_EQ(g.type_n, 2);
}

TEST_F(TypingTest, KeysPlayTheHitAndMissSounds) {
  Put("se/ok.wav", Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", "ok"}}));
  Put("se/ng.wav", Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", "ng"}}));
  std::snprintf(g.wv_path, sizeof g.wv_path, "se\\");
  std::snprintf(g.wv_kaku, sizeof g.wv_kaku, ".wav");
  SetLines(
      {kTyping + u8"音"_sj, "ok", kTyping + u8"音ミス"_sj, "ng", kTyping, kQuestion, kReading});
  ExecuteLine();
  g.CurrentLine = 2;
  ExecuteLine();
  EXPECT_EQ(g.tiye_oto_OK, 1);
  EXPECT_STREQ(g.tiye_oto_OK_f_name, "se\\ok.wav");
  EXPECT_EQ(g.tiye_oto_NO, 1);
  EXPECT_STREQ(g.tiye_oto_NO_f_name, "se\\ng.wav");
  g.CurrentLine = 4;
  ExecuteLine();
  Keys("nx");
  EXPECT_EQ(mWaveOut.written, (std::vector<std::string>{"ok", "ng"}));
  EXPECT_TRUE(Pages().empty());
}

TEST_F(TypingTest, AMissingKeySoundFileIsReported) {
  SetLines({kTyping + u8"音"_sj, "none"});
  ExecuteLine();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"タイプ音のファイルがありません"_sj);
  EXPECT_EQ(Pages()[0].secondText, "none");
  EXPECT_EQ(g.tiye_oto_OK, 0);
}

// The silent renderer measures 8 pixels a byte: question 4 bytes, keys 5.
TEST_F(TypingTest, TheBoxIsCentred) {
  SetLines({kTyping, kQuestion, kReading});
  ExecuteLine();
  EXPECT_EQ(g.type_W, 60);
  EXPECT_EQ(g.type_L, 290);
  EXPECT_EQ(g.type_H, 116);
  EXPECT_EQ(g.type_T, 182);
  EXPECT_EQ(g.type_key_L, 10);
}

// A key string wider than the screen puts the box's left edge below 0, and a damaged state may
// hold any box and count: the frame draws inside its surfaces and the keys stay in the string.
TEST_F(TypingTest, DamagedBoxesAndCountsStayInside) {
  SetLines(
      {kTyping, kQuestion,
       u8"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"_sj});
  ExecuteLine();
  EXPECT_LT(g.type_L, 0);
  ComposeFrame(0);
  const int boxes[][4] = {{-5000, -5000, 100000, 100000}, {630, 470, 2000000000, 2000000000}};
  for (const auto& box : boxes) {
    g.type_L = box[0];
    g.type_T = box[1];
    g.type_W = box[2];
    g.type_H = box[3];
    g.type_key_L = box[0];
    g.type_size = box[3];
    ComposeFrame(0);
  }
  g.type_n = 100000;
  ComposeFrame(0);
  std::memset(g.type_key, 'a', sizeof g.type_key);
  g.type_n = -7;
  ComposeFrame(0);
  Key('A');
  EXPECT_EQ(g.type_n, 1);
  g.type_n = 5000;
  Key('A');
  EXPECT_EQ(g.tipinngu_F, 0);
}

}  // namespace
}  // namespace tsumugi::test
