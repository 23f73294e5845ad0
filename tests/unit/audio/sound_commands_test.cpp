// Wave sounds: ＃音, ＃音ループ, ＃音止め, ＃音設定, ＃全音声オフ, the channel polling of the frame
// tick, the stop of every channel and the restart reset, as the requests they send.
#include <gtest/gtest.h>

#include "audio/sound_channels.h"
#include "audio_fixture.h"
#include "dispatch/interpreter.h"
#include "platform/sjis_literal.h"

namespace tsumugi::test {
namespace {

using Commands = std::vector<std::string>;
// The flags of a loop's first start. The tick's retry adds kSndNoStop to them, which is how the
// tests tell the two calls apart.
constexpr unsigned kLoop = platform::kSndAsync | platform::kSndLoop;

class SoundCommandTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // Folder and extension are put around the name a script gives, so "a" becomes se\a.sw1. Put
    // below writes that same file with a forward slash.
    std::snprintf(g.wv_path, sizeof g.wv_path, "se\\");
    std::snprintf(g.wv_kaku, sizeof g.wv_kaku, ".sw1");
    Put("se/a.sw1", "RIFF");
    Put("se/two words.sw1", "RIFF");
  }
};

TEST_F(SoundCommandTest, OneShotOpensTheFileUnquotedAndPlays) {
  for (const char* name : {"a", "two words"}) {
    Run({u8"＃音"_sj, name});
    // The second pass expects just its own four commands, so TakeCommands has to empty the record
    // as well as return it. The close comes before the open because both use the alias wsnd.
    EXPECT_EQ(
        TakeCommands(),
        (Commands{"close wsnd", std::string("open se\\") + name + ".sw1 type waveaudio alias wsnd",
                  "set wsnd time format samples", "play wsnd"}));
    EXPECT_EQ(g.oto_Flg, 1);
    EXPECT_EQ(g.CurrentLine, 2);
  }
  EXPECT_TRUE(Pages().empty());
}

TEST_F(SoundCommandTest, MissingFilesAreReportedAfterTheChannelsStop) {
  // A wanted loop is set by hand to show what a failed one-shot does to it: the sound is silenced,
  // but the flag survives for the tick.
  g.oto_rupu = 1;
  Run({u8"＃音"_sj, "none"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"音のファイルがありません"_sj);
  EXPECT_EQ(Pages()[0].secondText, "none");
  EXPECT_EQ(TakeCommands(), Commands{"close wsnd"});
  ASSERT_EQ(mSound.calls.size(), 1u);
  EXPECT_EQ(mSound.calls[0].first, "");  // the loop is silenced until the next tick
  EXPECT_EQ(g.oto_Flg, 0);
  EXPECT_EQ(g.oto_rupu, 1);

  // Clearing both flags gives the second command a fresh start. Pages still holds the first
  // report, hence the two pages below.
  g.ErrorShowing = 0;
  g.oto_rupu = 0;
  Put("se/sub.sw1/x", "");  // a folder of that name does not count as the file
  Run({u8"＃音ループ"_sj, "sub"});
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[1].message, u8"音ループのファイルがありません"_sj);
  // Neither the flag nor the name is kept, so the tick has no missing file to retry.
  EXPECT_EQ(g.oto_rupu, 0);
  EXPECT_STREQ(g.oto_rupu_n, "");
}

TEST_F(SoundCommandTest, LoopIsKeptAliveByTheTick) {
  Run({u8"＃音ループ"_sj, "a"});
  EXPECT_EQ(g.oto_rupu, 1);
  EXPECT_STREQ(g.oto_rupu_n, "se\\a.sw1");
  EXPECT_STREQ(g.oto_rupu_fname, "se\\a");
  ASSERT_EQ(mSound.calls.size(), 2u);
  EXPECT_EQ(mSound.calls[1], std::make_pair(std::string("se\\a.sw1"), kLoop));

  // While it sounds the tick's call is refused; after a one-shot stopped it, it starts again.
  PollSoundChannels();
  // With kSndNoStop a call gives way to a sound already playing, so polling on every tick does not
  // restart the loop from its beginning.
  EXPECT_EQ(mSound.calls.back().second, kLoop | platform::kSndNoStop);
  EXPECT_TRUE(mSound.sounding);
  // The one-shot silences the loop but leaves oto_rupu set, so a single poll is enough to bring it
  // back.
  Run({u8"＃音"_sj, "a"});
  EXPECT_FALSE(mSound.sounding);
  PollSoundChannels();
  EXPECT_TRUE(mSound.sounding);
  EXPECT_EQ(mSound.calls.back().first, "se\\a.sw1");

  // Unlike the one-shot, this command also clears the wanted flag; otherwise the next poll would
  // start the loop again.
  Run({u8"＃音止め"_sj});
  EXPECT_EQ(g.oto_rupu, 0);
  EXPECT_EQ(g.oto_Flg, 0);
  EXPECT_FALSE(mSound.sounding);
  EXPECT_EQ(TakeCommands().back(), "close wsnd");
}

TEST_F(SoundCommandTest, SettingNeedsTheChoiceWordAndTestsOffFirst) {
  // Off stores 1 and on stores 0. The line holding both words ends at 1, so off is tested first.
  // Without the choice word, or without on or off, the old value stays.
  const struct {
    const char* line;
    int before;
    int after;
  } cases[] = {
      {u8"＃音設定　選択裏画面　オフ"_sj, 0, 1},   {u8"＃音設定　選択裏画面　オン"_sj, 1, 0},
      {u8"＃音設定　選択裏画面オンオフ"_sj, 0, 1}, {u8"＃音設定　オフ"_sj, 0, 0},
      {u8"＃音設定　選択裏画面"_sj, 1, 1},
  };
  for (const auto& c : cases) {
    g.ura_muonn = c.before;
    Run({c.line});
    EXPECT_EQ(g.ura_muonn, c.after) << c.line;
  }
  EXPECT_TRUE(mMci.commands.empty());
}

TEST_F(SoundCommandTest, OneShotClosesWhenStoppedOrWhenTheQueryFails) {
  g.oto_Flg = 1;
  mMci.replies["status wsnd mode"] = "playing";
  PollSoundChannels();
  EXPECT_EQ(g.oto_Flg, 1);
  mMci.replies["status wsnd mode"] = "stopped";
  PollSoundChannels();
  EXPECT_EQ(g.oto_Flg, 0);
  // Each poll sends one query; the close follows the second, which found the device stopped.
  EXPECT_EQ(TakeCommands(), (Commands{"status wsnd mode", "status wsnd mode", "close wsnd"}));

  // A channel no stop closed and no device opened is over too: the flag does not stick.
  g.oto_Flg = 1;
  // The reply is still "stopped" from above, so the absence of a close shows that the error code
  // decided.
  mMci.codes["status wsnd mode"] = platform::kMciErrNotOpen;
  PollSoundChannels();
  EXPECT_EQ(g.oto_Flg, 0);
  EXPECT_EQ(TakeCommands(), Commands{"status wsnd mode"});
}

TEST_F(SoundCommandTest, PollingRunsTheChannelsInOrder) {
  g.oto_Flg = g.cd_Flg = g.oto_rupu = g.MIDI_rupu = 1;
  g.Mp3Mode = 1;
  g.MP3_rupu = 1;
  std::snprintf(g.oto_rupu_n, sizeof g.oto_rupu_n, "se\\a.sw1");
  PollSoundChannels();
  EXPECT_EQ(TakeCommands(), (Commands{"status wsnd mode", "status cdaudio mode",
                                      "status MUSIC mode", "status MP3 mode"}));
  // The loop's call is recorded apart from the MCI commands, so its place among the four queries
  // is not checked.
  ASSERT_EQ(mSound.calls.size(), 1u);
}

TEST_F(SoundCommandTest, AllSoundsOffStopsEveryChannelAndKeepsTheCdTrack) {
  Put("MID_CPY", "MThd");
  g.oto_rupu = g.oto_Flg = g.cd_rupu = g.cd_Flg = g.MIDI_rupu = g.MP3_rupu = 1;
  g.cd_rupu_n = 4;
  Run({u8"＃全音声オフ"_sj});
  EXPECT_EQ(g.oto_rupu + g.oto_Flg + g.cd_rupu + g.cd_Flg + g.MIDI_rupu + g.MP3_rupu, 0);
  EXPECT_EQ(g.cd_rupu_n, 4);
  // Mp3Mode is not set in this part and no MP3 command is expected. Once it is set below, the last
  // command is "close MP3".
  EXPECT_EQ(TakeCommands(),
            (Commands{"close wsnd", "stop cdaudio", "close cdaudio", "close MUSIC"}));
  EXPECT_FALSE(Exists("MID_CPY"));
  ASSERT_EQ(mSound.calls.size(), 1u);
  EXPECT_EQ(mSound.calls[0].first, "");

  // The stop alone leaves the loops wanted, for a restore to start them again.
  g.oto_rupu = g.MIDI_rupu = g.MP3_rupu = 1;
  g.Mp3Mode = 1;
  StopAllSounds();
  EXPECT_EQ(g.oto_rupu + g.MIDI_rupu + g.MP3_rupu, 3);
  EXPECT_EQ(TakeCommands().back(), "close MP3");
}

TEST_F(SoundCommandTest, RestartStopsWaveAndCdButNotTheMusic) {
  // Everything starts at a value other than the one the reset must leave, so an assignment that
  // goes missing shows up.
  g.hyo_hai = g.hyo_BuAni_4 = g.fade_para = g.ani_s = g.BuAni_3_s = 1;
  g.oto_rupu = g.oto_Flg = g.cd_rupu = g.cd_Flg = g.MIDI_rupu = g.MP3_rupu = 1;
  g.cd_rupu_n = 3;
  g.hyo_hantou = 0;
  g.ANI_TIME = 100;
  ResetForRestart();
  EXPECT_EQ(TakeCommands(), (Commands{"close wsnd", "stop cdaudio", "close cdaudio"}));
  EXPECT_EQ(g.hyo_hai + g.hyo_BuAni_4 + g.fade_para + g.ani_s + g.BuAni_3_s, 0);
  // Here the CD track number is cleared too, whereas the command that turns all sounds off keeps
  // it.
  EXPECT_EQ(g.oto_rupu + g.oto_Flg + g.cd_rupu + g.cd_rupu_n + g.cd_Flg, 0);
  EXPECT_EQ(g.MIDI_rupu + g.MP3_rupu, 2);
  EXPECT_EQ(g.hyo_hantou, 1);
  EXPECT_EQ(g.ANI_TIME, 40u);
}

}  // namespace
}  // namespace tsumugi::test
