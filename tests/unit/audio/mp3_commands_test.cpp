// ＃ＭＰ３ in both modes: the copy "MP3_DECO", the player's use, the loop step, the reports and
// the two notices.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/mp3_playback.h"
#include "audio/sound_channels.h"
#include "audio_fixture.h"
#include "base/back_buffer.h"
#include "base/pixel_format.h"
#include "base/scramble.h"
#include "dispatch/interpreter.h"
#include "platform/sjis_literal.h"

namespace tsumugi::test {
namespace {

using Commands = std::vector<std::string>;

// Drives the MP3 script lines and checks their effect in three places: the files on the host, the
// player with its fake wave-out device, and the recorded MCI commands. SetUp stores a lame stream
// at bgm/tune.sp3 and sets folder and suffix, so the parameter "tune" leads to that file. The
// player runs on by itself, so tests wait for its end with WaitForEnd and then call
// PollSoundChannels by hand for the loop step. With g.Mp3Mode at kMp3Mci there is nothing to wait
// for: the codes and replies set in mMci decide what happened.
class Mp3Test : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    ASSERT_FALSE(ToneMp3().empty()) << "sox and lame make the test streams";
    ConnectMp3Player();
    Mp3Player().SetRefillPause(0);
    std::snprintf(g.mp3_path, sizeof g.mp3_path, "bgm\\");
    std::snprintf(g.mp3_kaku, sizeof g.mp3_kaku, ".sp3");
    Put("bgm/tune.sp3", ToneMp3());
  }
  // Sleeps 1 ms up to 10000 times, so a player that never stops fails the assertion after some ten
  // seconds instead of hanging. A failed ASSERT here leaves only this helper; the calling test
  // goes on.
  void WaitForEnd() {
    for (int i = 0; i < 10000 && Mp3Player().State() != kPlayerStopped; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Mp3Player().State(), kPlayerStopped);
  }
  // Two pixels stand for the whole notice: red in the top left corner and white at column 50 of
  // row 50. Clearing the buffer with FillAll(0) beforehand makes the answer false until a notice
  // is drawn.
  static bool NoticeOnScreen() {
    return BackBuffer().Row(0)[0] == RgbToPixel(255, 0, 0) &&
           BackBuffer().Row(50)[50] == RgbToPixel(255, 255, 255);
  }
};

TEST_F(Mp3Test, PlaysTheCopyAndLoopsWithTheWord) {
  g.en_code = 1;
  std::string scrambled = ToneMp3();
  WordScramble(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size());
  Put("bgm/tune.sp3", scrambled);
  for (const char* spelling : {u8"＃ＭＰ３"_sj, u8"＃MP3"_sj, u8"＃ＭＰ3"_sj}) {
    // Without this the bytes of the former spelling would satisfy the check for output below.
    mWaveOut.played.clear();
    Run({spelling, "tune"});
    // EXPECT_TRUE on a comparison keeps a failure from printing two whole MP3 files, as EXPECT_EQ
    // would.
    EXPECT_TRUE(Get("MP3_DECO") == ToneMp3()) << spelling;
    EXPECT_TRUE(Mp3Run().Mp3PlayerActive);
    ASSERT_NE(Mp3Run().track, nullptr);
    EXPECT_EQ(Mp3Run().track->fileName, "MP3_DECO");
    EXPECT_EQ(Mp3Run().track->info.bitRate, 128);
    EXPECT_EQ(g.MP3_rupu, 0);
    EXPECT_STREQ(g.MP3_rupu_fname, "bgm\\tune");
    WaitForEnd();
    EXPECT_FALSE(mWaveOut.played.empty());
  }
  Run({u8"＃ＭＰ３ループ"_sj, "tune"});
  EXPECT_EQ(g.MP3_rupu, 1);
  EXPECT_STREQ(g.MP3_rupu_n, "bgm\\tune.sp3");

  // At the end the loop step opens and plays the copy again.
  WaitForEnd();
  // Counted after the first pass has ended, so the one further open can only come from the poll.
  const int opens = mWaveOut.opens;
  PollSoundChannels();
  EXPECT_EQ(mWaveOut.opens, opens + 1);
  EXPECT_TRUE(Mp3Run().Mp3PlayerActive);

  Run({u8"＃ＭＰ３止め"_sj});
  EXPECT_EQ(g.MP3_rupu, 0);
  EXPECT_FALSE(Mp3Run().Mp3PlayerActive);
  EXPECT_EQ(Mp3Run().track, nullptr);
  EXPECT_EQ(Mp3Player().State(), kPlayerStopped);
  EXPECT_TRUE(Pages().empty());
  EXPECT_TRUE(mMci.commands.empty());  // the own decoder sends no MCI request
}

TEST_F(Mp3Test, Reports) {
  // Set beforehand, so the 0 below shows that a missing file ends a loop already wanted.
  g.MP3_rupu = 1;
  Run({u8"＃ＭＰ３ループ"_sj, "gone"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"ＭＰ３ファイルがありません"_sj);
  EXPECT_EQ(Pages()[0].secondText, "gone");
  EXPECT_EQ(g.MP3_rupu, 0);

  // Run stops as soon as an error shows, so the flag has to be cleared before the next script.
  g.ErrorShowing = 0;
  // The file exists, which gets it past the missing-file report, but 't' bytes hold no frame
  // header, so the open fails.
  Put("bgm/text.sp3", std::string(12000, 't'));
  Run({u8"＃ＭＰ３ループ"_sj, "text"});
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[1].message, u8"ＭＰ３ファイルをオープンできません。"_sj);
  EXPECT_EQ(Pages()[1].secondText, "text");
  EXPECT_EQ(g.MP3_rupu, 0);
  EXPECT_FALSE(Mp3Run().Mp3PlayerActive);
}

TEST_F(Mp3Test, LoopThatCannotOpenReportsOnceAndStaysWanted) {
  Run({u8"＃ＭＰ３ループ"_sj, "tune"});
  WaitForEnd();
  // Only the copy is damaged; bgm/tune.sp3 is still whole. The failure below therefore shows that
  // the loop step opens the existing copy and does not make a new one.
  Put("MP3_DECO", "damaged");
  SetLines({u8"＃時間待ち"_sj, "100"});
  // The report takes its second text from the current script line, here index 1, the "100".
  g.CurrentLine = 1;
  for (int tick = 0; tick < 3; ++tick) PollSoundChannels();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"ＭＰ３ファイルをオープンできません。"_sj);
  EXPECT_EQ(Pages()[0].secondText, "100");
  EXPECT_EQ(g.MP3_rupu, 1);

  // A restore (or the next ＃ＭＰ３) tries again.
  Put("MP3_DECO", ToneMp3());
  // A mended copy alone changes nothing: after one failed open the poll stays idle until
  // RestartMp3Loop is called.
  PollSoundChannels();
  EXPECT_FALSE(Mp3Run().Mp3PlayerActive);
  RestartMp3Loop();
  EXPECT_TRUE(Mp3Run().Mp3PlayerActive);
  EXPECT_EQ(Pages().size(), 1u);
}

TEST_F(Mp3Test, MciModeShowsTheSupportNoticeOnce) {
  g.Mp3Mode = kMp3Mci;
  Run({u8"＃ＭＰ３ループ"_sj, "tune"});
  EXPECT_EQ(TakeCommands(), (Commands{"close MP3", "open \"MP3_DECO\" type MPEGVideo alias MP3",
                                      "play MP3 from 0"}));
  EXPECT_EQ(g.MP3_rupu, 1);
  EXPECT_EQ(g.ErrorShowing, 0);

  // The loop step: nothing while the alias is not open or plays, a new start once stopped.
  mMci.codes["status MP3 mode"] = platform::kMciErrNotOpen;
  PollSoundChannels();
  mMci.codes.clear();
  mMci.replies["status MP3 mode"] = "stopped";
  PollSoundChannels();
  // The list spans both polls. The first status query is all the first poll sent, since its
  // non-zero code ended the step; the other four commands belong to the second.
  EXPECT_EQ(TakeCommands(),
            (Commands{"status MP3 mode", "status MP3 mode", "close MP3",
                      "open \"MP3_DECO\" type MPEGVideo alias MP3", "play MP3 from 0"}));

  mMci.codes["play MP3 from 0"] = platform::kMciErrNoDriver;
  Run({u8"＃ＭＰ３ループ"_sj, "tune"});
  EXPECT_EQ(g.MP3_rupu, 0);
  EXPECT_EQ(g.ErrorShowing, 1);
  EXPECT_EQ(g.clk_mati, 1);
  EXPECT_TRUE(NoticeOnScreen());
  EXPECT_EQ(mPlatform.window.BeepCount(), 1);
  EXPECT_TRUE(Pages().empty());  // a notice, not an error page

  // The refusal of the play command is still set in mMci, so this run meets the same failure. The
  // beep count staying at 1 shows that the notice is not repeated.
  g.ErrorShowing = 0;
  Run({u8"＃ＭＰ３"_sj, "tune"});
  EXPECT_EQ(g.ErrorShowing, 0);
  EXPECT_EQ(mPlatform.window.BeepCount(), 1);
}

TEST_F(Mp3Test, RestoredLoopMakesTheCopyAgainAndStartsInBothModes) {
  g.en_code = 1;
  std::string scrambled = ToneMp3();
  WordScramble(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size());
  Put("bgm/tune.sp3", scrambled);
  // A stale copy is in place first, so the match below proves that the restore overwrote it.
  Put("MP3_DECO", "a copy of other music");
  RestoreMp3Music("bgm\\tune.sp3");
  EXPECT_TRUE(Get("MP3_DECO") == ToneMp3());
  EXPECT_TRUE(Mp3Run().Mp3PlayerActive);
  EXPECT_TRUE(mMci.commands.empty());
  StopMp3();

  g.Mp3Mode = kMp3Mci;
  g.en_code = 0;
  Put("bgm/tune.sp3", ToneMp3());
  RestoreMp3Music("bgm\\tune.sp3");
  // Unlike the script line, the restore sends no "close MP3" before it opens the alias.
  EXPECT_EQ(TakeCommands(),
            (Commands{"open \"MP3_DECO\" type MPEGVideo alias MP3", "play MP3 from 0"}));
  EXPECT_TRUE(Pages().empty());
}

TEST_F(Mp3Test, WaveChannelNoticeComesFirstOnEveryForm) {
  const std::vector<std::string> forms[] = {
      {u8"＃ＭＰ３のパス"_sj, "music\\"},
      {u8"＃MP3止め"_sj},
      {u8"＃ＭＰ3"_sj, "gone"},
  };
  for (const auto& lines : forms) {
    // The command uses the flag up, so it is set again for each form.
    g.WaveChannelNoticePending = 1;
    g.ErrorShowing = 0;
    BackBuffer().FillAll(0);
    Pages().clear();
    SetLines(lines);
    g.CurrentLine = 0;
    // Called directly because Run ends when a notice shows. No advance follows, so a two-line form
    // leaves CurrentLine on its parameter, index 1.
    ExecuteLine();
    EXPECT_EQ(g.WaveChannelNoticePending, 0) << lines[0];
    EXPECT_EQ(g.ErrorShowing, 1) << lines[0];
    // The command itself runs after the notice.
    if (lines.size() == 2) {
      EXPECT_EQ(g.CurrentLine, 1) << lines[0];
    }
  }
  EXPECT_STREQ(g.mp3_path, "music\\");
  ASSERT_EQ(Pages().size(), 1u);  // the missing file of the last form, over the notice
  g.ErrorShowing = 0;
  BackBuffer().FillAll(0);
  Run({u8"＃ＭＰ３止め"_sj});
  EXPECT_EQ(g.ErrorShowing, 0);
  EXPECT_FALSE(NoticeOnScreen());
}

}  // namespace
}  // namespace tsumugi::test
