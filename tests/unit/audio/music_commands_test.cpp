// MIDI and CD music: the copy "MID_CPY", the requests of ＃ＭＩＤＩ and ＃ＣＤ with their
// reports, and the loop steps of the frame tick.
#include "audio/music_commands.h"

#include <gtest/gtest.h>

#include "audio/sound_channels.h"
#include "audio_fixture.h"
#include "platform/sjis_literal.h"

namespace tsumugi::test {
namespace {

using Commands = std::vector<std::string>;

// Runs the MIDI and CD script lines against the recording MCI fake and compares the exact texts
// and order of the commands, the error pages and the loop fields in g. Failures are staged by
// giving a command text a code, and the end of a piece by a "stopped" reply to the status query,
// after which the test calls the loop step itself. TakeCommands empties the record, so an expected
// list covers just what was sent since the last call.
class MusicTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    std::snprintf(g.md_path, sizeof g.md_path, "bgm\\");
    std::snprintf(g.md_kaku, sizeof g.md_kaku, ".sm1");
    Put("bgm/song.sm1", "MThd-song");
    // The text is both an expected command and a key of mMci.codes, which matches whole texts, so
    // it has to equal the sent command to the letter, game folder included.
    mOpen = std::string("open \"") + g.GameFolder + "\\MID_CPY\" type sequencer alias MUSIC";
  }
  std::string mOpen;
};

TEST_F(MusicTest, MidiPlaysAPlainCopyAndLoopsWithTheWord) {
  for (const char* spelling : {u8"＃ＭＩＤＩ"_sj, u8"＃MIDI"_sj}) {
    // Set beforehand, so the 0 below shows that the plain form switches a running loop off.
    g.MIDI_rupu = 1;
    Run({spelling, "song"});
    EXPECT_EQ(g.MIDI_rupu, 0);
    EXPECT_EQ(Get("MID_CPY"), "MThd-song");
    EXPECT_EQ(TakeCommands(), (Commands{"close MUSIC", mOpen, "play MUSIC from 0"}));
    EXPECT_STREQ(g.MIDI_rupu_fname, "bgm\\song");
  }
  Run({u8"＃ＭＩＤＩ　ループ"_sj, "song"});
  EXPECT_EQ(g.MIDI_rupu, 1);
  EXPECT_STREQ(g.MIDI_rupu_n, "bgm\\song.sm1");
  EXPECT_TRUE(Pages().empty());

  // The stop keeps the copy; the loop replays it even when the game's file has gone.
  Run({u8"＃ＭＩＤＩ止め"_sj});
  EXPECT_EQ(g.MIDI_rupu, 0);
  EXPECT_EQ(TakeCommands().back(), "close MUSIC");
  EXPECT_TRUE(Exists("MID_CPY"));
  std::remove(Host("bgm/song.sm1").c_str());
  // While the sequencer reports "playing", the step ends after its status query.
  mMci.replies["status MUSIC mode"] = "playing";
  PollMidiLoop();
  EXPECT_EQ(TakeCommands(), Commands{"status MUSIC mode"});
  mMci.replies["status MUSIC mode"] = "stopped";
  PollMidiLoop();
  EXPECT_EQ(TakeCommands(),
            (Commands{"status MUSIC mode", "close MUSIC", mOpen, "play MUSIC from 0"}));
}

TEST_F(MusicTest, MidiReports) {
  Run({u8"＃ＭＩＤＩ"_sj, "gone"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"ＭＩＤＩファイルがありません"_sj);
  EXPECT_EQ(Pages()[0].secondText, "gone");
  // The name is stored even though the file was not found.
  EXPECT_STREQ(g.MIDI_rupu_fname, "bgm\\gone");

  // A failed open reports the open command itself and leaves no loop.
  g.ErrorShowing = 0;
  mMci.codes[mOpen] = 275;
  Run({u8"＃ＭＩＤＩループ"_sj, "song"});
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[1].message, mOpen);
  EXPECT_EQ(Pages()[1].secondText, "error 275");
  EXPECT_EQ(g.MIDI_rupu, 0);

  // A failed play is reported and still loops.
  g.ErrorShowing = 0;
  mMci.codes.clear();
  // The codes were cleared first, so the open succeeds again and only the play fails.
  mMci.codes["play MUSIC from 0"] = 266;
  Run({u8"＃ＭＩＤＩループ"_sj, "song"});
  ASSERT_EQ(Pages().size(), 3u);
  EXPECT_EQ(Pages()[2].message, u8"ＭＩＤＩでトラブルが発生しました。"_sj);
  EXPECT_EQ(Pages()[2].secondText, "error 266");
  EXPECT_EQ(g.MIDI_rupu, 1);
}

TEST_F(MusicTest, RestartMidiCopiesAgain) {
  Put("MID_CPY", "old");
  RestartMidi("bgm\\song.sm1");
  EXPECT_EQ(Get("MID_CPY"), "MThd-song");
  // No "close MUSIC" goes out here, unlike with the script line.
  EXPECT_EQ(TakeCommands(), (Commands{mOpen, "play MUSIC from 0"}));
}

TEST_F(MusicTest, CdPlaysOneTrackOrReports) {
  const char* const kSpan = "play cdaudio from 3 to 4";
  // The blank at the end belongs to the command. Without it the code set under this key would
  // never match, and the fake would answer 0.
  const char* const kToEnd = "play cdaudio from 3 ";
  const struct {
    const char* label;
    uint32_t spanCode;
    uint32_t toEndCode;
    bool playing;
    const char* message;
    const char* second;
  } cases[] = {
      {"one track", 0, 0, true, nullptr, nullptr},
      {"last track", 282, 0, true, nullptr, nullptr},
      {"no disc", 262, 262, false, u8"ＣＤが入っていないか、"_sj,
       u8"ＣＤの準備が出来ていません"_sj},
      {"no track", 282, 282, false, u8"音楽トラックがないか、無効なトラックです"_sj,
       u8"3 トラック"_sj},
      {"other", 282, 266, false, u8"ＣＤ上でのトラブルです"_sj,
       u8"別のソフトで使用している可能性もあります"_sj},
  };
  // Makes "T+1" come to 3, hence the span from 3 to 4.
  DeclareNumber("T", 2);
  for (const auto& c : cases) {
    Pages().clear();
    g.ErrorShowing = 0;
    g.cd_Flg = 0;
    // Replaces the whole map, so no code of the former case remains; a code of 0 counts as
    // success.
    mMci.codes = {{kSpan, c.spanCode}, {kToEnd, c.toEndCode}};
    Run({u8"＃ＣＤループ"_sj, "T+1"});
    Commands expected{"stop cdaudio", "close cdaudio", "open cdaudio",
                      "set cdaudio time format tmsf", kSpan};
    // The second form is tried only when the span is refused, as for the last track, which has no
    // next one to name. Its code then decides the report: 282 followed by 266 gives the "other"
    // message, not the one for a missing track.
    if (c.spanCode != 0) expected.push_back(kToEnd);
    EXPECT_EQ(TakeCommands(), expected) << c.label;
    // The loop flag and track are kept even when nothing plays; cd_Flg alone tells whether the
    // disc is running.
    EXPECT_EQ(g.cd_rupu, 1) << c.label;
    EXPECT_EQ(g.cd_rupu_n, 3) << c.label;
    EXPECT_EQ(g.cd_Flg, c.playing ? 1 : 0) << c.label;
    if (c.message == nullptr) {
      EXPECT_TRUE(Pages().empty()) << c.label;
    } else {
      ASSERT_EQ(Pages().size(), 1u) << c.label;
      EXPECT_EQ(Pages()[0].message, c.message) << c.label;
      EXPECT_EQ(Pages()[0].secondText, c.second) << c.label;
    }
  }
}

TEST_F(MusicTest, CdCheckGoesToItsLabelWithoutADisc) {
  // Both forms of the play command have to fail, or the check would find the disc usable.
  mMci.codes = {{"play cdaudio from 1 to 2", 262}, {"play cdaudio from 1 ", 262}};
  // A line that ran would be reported: execution goes on after the label's name line.
  Run({u8"＃ＣＤ確認"_sj, "1", "nodisc", "never", u8"＃ラベル"_sj, "nodisc"});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.cd_rupu, 0);
  EXPECT_EQ(g.cd_Flg, 0);
  // The label's name is at index 5, so execution goes on at 6, the end of the six lines. The line
  // "never" at index 3 was jumped over.
  EXPECT_EQ(g.CurrentLine, 6);

  // The codes still refuse the play, so the label is looked for, and this time it does not exist.
  Run({u8"＃CD確認"_sj, "1", "missing"});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"ＣＤ確認時のラベルが見つかりません"_sj);
  EXPECT_EQ(Pages()[0].secondText, "missing");
}

TEST_F(MusicTest, CdParameterLines) {
  const struct {
    std::vector<std::string> lines;
    const char* message;
    const char* second;
  } cases[] = {
      {{u8"＃ＣＤ"_sj, ""}, u8"＃ＣＤのトラックが指定されていません"_sj, ""},
      {{u8"＃ＣＤ確認"_sj, "2", ""}, u8"ＣＤ確認時のラベルが指定されていません"_sj, ""},
  };
  for (const auto& c : cases) {
    Pages().clear();
    g.ErrorShowing = 0;
    // Both scripts lack a parameter, but the old playback is stopped and closed before that is
    // noticed, hence the two commands below.
    Run(c.lines);
    ASSERT_EQ(Pages().size(), 1u) << c.message;
    EXPECT_EQ(Pages()[0].message, c.message);
    EXPECT_EQ(Pages()[0].secondText, c.second);
    // Nothing was opened.
    EXPECT_EQ(TakeCommands(), (Commands{"stop cdaudio", "close cdaudio"})) << c.message;
  }
  // An expression the evaluator refuses: its text, with the track line.
  Pages().clear();
  g.ErrorShowing = 0;
  Run({u8"＃ＣＤ"_sj, "nosuch+1"});
  ASSERT_EQ(Pages().size(), 1u);
  // The wording comes from the evaluator, so only a part of it is checked.
  EXPECT_NE(Pages()[0].message.find("ERR"), std::string::npos);
  EXPECT_EQ(Pages()[0].secondText, "nosuch+1");
}

TEST_F(MusicTest, CdLoopStepReplaysOrCloses) {
  g.cd_Flg = 1;
  g.cd_rupu = 1;
  g.cd_rupu_n = 9;
  mMci.replies["status cdaudio mode"] = "stopped";
  // Only the span is refused. The shorter command has no code set and succeeds, so cd_Flg stays 1.
  mMci.codes["play cdaudio from 9 to 10"] = 282;
  PollSoundChannels();
  // The loop step's second try has no trailing blank.
  EXPECT_EQ(TakeCommands(),
            (Commands{"status cdaudio mode", "play cdaudio from 9 to 10", "play cdaudio from 9"}));
  EXPECT_EQ(g.cd_Flg, 1);
  // With the loop off, a stopped disc is closed instead of replayed, and cd_Flg drops to 0.
  g.cd_rupu = 0;
  PollSoundChannels();
  EXPECT_EQ(TakeCommands(), (Commands{"status cdaudio mode", "close cdaudio"}));
  EXPECT_EQ(g.cd_Flg, 0);

  // Set once, before both passes: the second finds the flags already 0 and still sends both
  // commands, so the stop does not depend on them.
  g.cd_Flg = g.cd_rupu = 1;
  for (const char* spelling : {u8"＃ＣＤ止め"_sj, u8"＃CD止め"_sj}) {
    Run({spelling});
    EXPECT_EQ(TakeCommands(), (Commands{"stop cdaudio", "close cdaudio"}));
    EXPECT_EQ(g.cd_Flg + g.cd_rupu, 0);
  }
}

}  // namespace
}  // namespace tsumugi::test
