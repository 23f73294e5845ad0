// The interpreter: the command table's order, the head commands and blocks, the restrictions,
// the commands of the scenario core and the unknown line.
#include "dispatch/interpreter.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/scenario_text.h"
#include "base/stack.h"
#include "dispatch/command_table.h"
#include "platform/sjis_literal.h"
#include "scenario_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

// Feeds scenario lines to ExecuteLine and checks the effects in g and the reported pages. Run
// loads the lines and steps g.CurrentLine over them, while tests that need the exact position set
// CurrentLine and call ExecuteLine themselves. The table tests need no fixture, as they only ask
// FindCommandRow which row a line selects. The rest cover block state, path commands, the two
// reset commands, map mode and the restrictions checked by CheckRestrictions.
class InterpreterTest : public ScenarioTest {
 protected:
  // Runs lines from 0 the way the tick does, one ExecuteLine per line.
  void Run(const std::vector<std::string>& lines) {
    SetLines(lines);
    // The loop counter is g.CurrentLine itself, so a command that moves it past its own argument
    // line also makes the loop skip that line.
    for (g.CurrentLine = 0; g.CurrentLine < static_cast<int>(lines.size()); ++g.CurrentLine) {
      ExecuteLine();
    }
  }
};

// Rows are numbered from 1, which leaves 0 free to mean that no row matches.
int RowOf(const char* line) {
  const CommandRow* row = FindCommandRow(line);
  return row != nullptr ? row->number : 0;
}

TEST(CommandTableTest, RowsAreNumberedInOrder) {
  // Numbers follow table position, so a row inserted or moved without renumbering fails here.
  for (int i = 0; i < kCommandRowCount; ++i) EXPECT_EQ(kCommandTable[i].number, i + 1);
}

// Short keywords are prefixes of longer ones, so the order of the rows decides the result. The
// sound path line must reach row 8 before the plain sound keyword at row 26 can take it, and ＃1文字
// must reach row 43 before ＃1 at row 45. A line with ＝ goes to row 6 even when it starts like the
// wait command of row 7.
TEST(CommandTableTest, FirstMatchingRowWins) {
  const struct {
    const char* line;
    int row;
  } cases[] = {
      {u8"＃ＧＯＴＯ"_sj, 5},
      {u8"＃GO"_sj, 5},
      {u8"a＝1"_sj, 6},
      {u8"＃時間待ち＝"_sj, 6},
      {u8"＃時間待ち"_sj, 7},
      {u8"＃音のパス"_sj, 8},
      {u8"＃音"_sj, 26},
      {u8"＃音止め"_sj, 26},
      {u8"＃絵オフです"_sj, 9},
      {u8"＃絵"_sj, 35},
      {u8"＃最前景オフ"_sj, 14},
      {u8"＃最前景"_sj, 36},
      {u8"＃セリフ待ちオフ"_sj, 16},
      {u8"＃変数宣言文字"_sj, 19},
      {u8"＃部分アニメ絵1オフ"_sj, 13},
      {u8"＃部分アニメ絵２"_sj, 32},
      {u8"＃部分絵1"_sj, 38},
      {u8"＃ＭＰ3"_sj, 29},
      {u8"＃CD止め"_sj, 27},
      {u8"＃全オーバーラップオフ"_sj, 33},
      {u8"＃全画面オフ"_sj, 60},
      {u8"＃全何かオフ"_sj, 60},
      {u8"＃全画面"_sj, 0},
      {u8"＃1文字"_sj, 43},
      {u8"＃1"_sj, 45},
      {u8"＃＃＃＃"_sj, 46},
      {u8"＃半透明オフ"_sj, 47},
      {u8"＃擬似カーソル"_sj, 57},
      {u8"＃マップ裏画面"_sj, 61},
      {u8"＃"_sj, 0},
      {u8"ただの文"_sj, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RowOf(c.line), c.row) << c.line;
}

TEST_F(InterpreterTest, UnknownLinesAreReported) {
  // ＃全画面 without オフ matches no row, so it is reported just like a bare ＃ or plain text.
  Run({u8"＃"_sj, u8"＃全画面"_sj, "text"});
  ASSERT_EQ(Pages().size(), 3u);
  EXPECT_EQ(Pages()[0].message, u8"シナリオ上のミスです。"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"＃"_sj);
  EXPECT_EQ(Pages()[0].lineNumber, 1);
  EXPECT_EQ(Pages()[2].secondText, "text");
}

TEST_F(InterpreterTest, RowWithoutHandlerIsReportedLikeUnknownLine) {
  const CommandRow* unbuilt = nullptr;
  for (const CommandRow& row : kCommandTable) {
    // Rows with an extra condition are passed over, because their keyword alone might not select
    // them.
    if (row.handler == nullptr && row.keywords != nullptr && row.condition == nullptr) {
      unbuilt = &row;
    }
  }
  // The test has a subject only while some row lacks a handler; otherwise it is skipped, not
  // failed.
  if (unbuilt == nullptr) GTEST_SKIP() << "every row has its handler";
  Run({unbuilt->keywords[0]});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"シナリオ上のミスです。"_sj);
  EXPECT_EQ(Pages()[0].secondText, unbuilt->keywords[0]);
}

TEST_F(InterpreterTest, ErrorCommandSilencesPages) {
  // The second line fails silently and the fourth is reported. A single page with line number 4
  // shows that silenced errors are dropped, not kept for later.
  Run({u8"＃エラーオフ"_sj, u8"＃"_sj, u8"＃エラー"_sj, u8"＃"_sj});
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].lineNumber, 4);
  EXPECT_EQ(g.err_OFF, 0);
}

TEST_F(InterpreterTest, CommentsAndEmptyLinesDoNothing) {
  Run({"//comment", u8"／／コメント"_sj, ""});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.clk_mati, 0);
}

TEST_F(InterpreterTest, DialogueBlockTakesCommandLinesAsText) {
  g.moji_s = 1;
  g.Kle_M_BX_seri = 111;
  g.Kle_M_BY_seri = 222;
  // Inside the block a picture command would not take the next line as its file name, and // does
  // not start a comment: both lines are text and raise no page.
  Run({u8"＃絵"_sj, "//not a comment here"});
  EXPECT_TRUE(Pages().empty());
  // The click wait command still works inside the dialogue block, unlike the picture command
  // above.
  Run({u8"＃クリック待ち"_sj});
  EXPECT_EQ(g.clk_mati, 1);
  // Cleared so that the wait seen at the end can only come from closing the block.
  g.clk_mati = 0;
  Run({""});
  EXPECT_EQ(g.moji_s, 0);
  // Closing the block copies the dialogue's own position, Kle_M_BX_seri and Kle_M_BY_seri, into
  // Kle_M_BX and Kle_M_BY.
  EXPECT_EQ(g.Kle_M_BX, 111);
  EXPECT_EQ(g.Kle_M_BY, 222);
  EXPECT_EQ(g.clk_mati, 1);
}

TEST_F(InterpreterTest, EmptyLineClosesBlocks) {
  g.moji_s = 1;
  // With this flag set, closing the dialogue block does not start a click wait.
  g.SERIFU_mati_off = 1;
  g.DeclarationMode = 2;
  Run({""});
  EXPECT_EQ(g.moji_s, 0);
  EXPECT_EQ(g.clk_mati, 0);
  EXPECT_EQ(g.DeclarationMode, 0);

  g.gamenBun_s = 1;
  // Closing this block puts the mark at x 10 and 10 below moji_y_mae, so 300 gives 310. It also
  // waits for a click although the test never clears SERIFU_mati_off.
  g.moji_y_mae = 300;
  Run({""});
  EXPECT_EQ(g.gamenBun_s, 0);
  EXPECT_EQ(g.Kle_M_BX, 10);
  EXPECT_EQ(g.Kle_M_BY, 310);
  EXPECT_EQ(g.clk_mati, 1);
}

TEST_F(InterpreterTest, DeclarationBlockTakesLines) {
  g.DeclarationMode = 1;
  Run({u8"＃絵"_sj, "x"});
  EXPECT_TRUE(Pages().empty());
}

TEST_F(InterpreterTest, PathCommandConsumesItsLine) {
  SetLines({u8"＃音のパス"_sj, "se\\", "next"});
  g.CurrentLine = 0;
  ExecuteLine();
  EXPECT_STREQ(g.wv_path, "se\\");
  // The command leaves CurrentLine on the path line, so the caller's usual increment goes on to
  // "next" and the path is not run as a command.
  EXPECT_EQ(g.CurrentLine, 1);
}

TEST_F(InterpreterTest, MusicAndMoviePathFormsSetTheirPaths) {
  const struct {
    const char* command;
    // Points into g, so the check reads the setting as it stands after the command has run.
    const char* setting;
  } cases[] = {
      {u8"＃ＭＩＤＩのパス"_sj, g.md_path}, {u8"＃MIDIのパス"_sj, g.md_path},
      {u8"＃ＭＰ３のパス"_sj, g.mp3_path},  {u8"＃MP3のパス"_sj, g.mp3_path},
      {u8"＃ＭＰ3のパス"_sj, g.mp3_path},   {u8"＃ムービーのパス"_sj, g.av_path},
  };
  for (const auto& c : cases) {
    SetLines({c.command, "music\\", "next"});
    // The previous case left CurrentLine at 1, so it has to go back to the command.
    g.CurrentLine = 0;
    ExecuteLine();
    EXPECT_STREQ(c.setting, "music\\") << c.command;
    EXPECT_EQ(g.CurrentLine, 1) << c.command;
  }
  EXPECT_TRUE(Pages().empty());
  // The movie command itself takes its line as the movie's name, not as a path.
  g.av_path[0] = '\0';
  SetLines({u8"＃ムービー"_sj, "movie\\", "next"});
  g.CurrentLine = 0;
  ExecuteLine();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"ムービーのファイル名が違います"_sj);
  EXPECT_EQ(Pages()[0].secondText, "movie\\");
  EXPECT_EQ(g.CurrentLine, 1);
  EXPECT_STREQ(g.av_path, "");
}

TEST_F(InterpreterTest, AllPicturesOffRestoresDefaults) {
  // Each value starts away from its default, so the checks below can tell a reset from an
  // untouched field. Not all defaults are 0: BuAni_2_NO returns to 1, serifu_X to 20, sentaku_x to
  // 100 and sentaku_yohaku to 3.
  g.hyo_hai = g.hyo_para = g.hyo_BuAni_3 = g.scr2_s = g.ani_s = 1;
  g.BuAni_2_NO = 7;
  g.serifu_X = 5;
  g.sentaku_x = 5;
  g.sentaku_yohaku = 9;
  g.haba_max = 300;
  Run({u8"＃全画面オフ"_sj});
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(g.hyo_hai, 0);
  EXPECT_EQ(g.hyo_para, 0);
  EXPECT_EQ(g.hyo_BuAni_3, 0);
  EXPECT_EQ(g.scr2_s, 0);
  EXPECT_EQ(g.ani_s, 0);
  EXPECT_EQ(g.BuAni_2_NO, 1);
  EXPECT_EQ(g.serifu_X, 20);
  EXPECT_EQ(g.sentaku_x, 100);
  EXPECT_EQ(g.sentaku_yohaku, 3);
  EXPECT_EQ(g.haba_max, 0);
}

TEST_F(InterpreterTest, AllSoundsOffForgetsLoopsButKeepsCdTrack) {
  g.oto_rupu = g.oto_Flg = g.cd_rupu = g.cd_Flg = g.MIDI_rupu = g.MP3_rupu = 1;
  g.cd_rupu_n = 4;
  Run({u8"＃全音声オフ"_sj});
  EXPECT_EQ(g.oto_rupu + g.oto_Flg + g.cd_rupu + g.cd_Flg + g.MIDI_rupu + g.MP3_rupu, 0);
  EXPECT_EQ(g.cd_rupu_n, 4);
}

TEST_F(InterpreterTest, OtherAllOffLineHasItsOwnMessage) {
  Run({u8"＃全部オフ"_sj});
  ASSERT_EQ(Pages().size(), 1u);
  // This message has no closing 。, which sets it apart from the one for unknown lines.
  EXPECT_EQ(Pages()[0].message, u8"シナリオ上のミスです"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"＃全部オフ"_sj);
}

TEST_F(InterpreterTest, MapModeEndsOutsideItsLines) {
  SetScenarioName(0, "start.st1");
  std::strcpy(g.map_spt_name, "start.st1");
  g.map_start_n = 2;
  g.map_end_n = 4;
  SetLines({"", "", "", "", "", "", ""});
  for (int line : {2, 4}) {
    g.map_mode_f = g.map_f = 1;
    g.CurrentLine = line;
    ExecuteLine();
    EXPECT_EQ(g.map_mode_f, 1) << line;
  }
  for (int line : {1, 5}) {
    g.map_mode_f = g.map_f = 1;
    g.CurrentLine = line;
    ExecuteLine();
    EXPECT_EQ(g.map_mode_f, 0) << line;
    EXPECT_EQ(g.map_f, 0) << line;
  }
  // Another file at the same level does not end it; a lower level does.
  std::strcpy(g.map_spt_name, "map.st1");
  g.map_mode_f = g.map_f = 1;
  g.CurrentLine = 6;
  ExecuteLine();
  EXPECT_EQ(g.map_mode_f, 1);
  // The map now belongs to level 1 while the scenario runs at level 0, so the same line ends the
  // mode.
  g.map_spt_k = 1;
  ExecuteLine();
  EXPECT_EQ(g.map_mode_f, 0);
}

TEST_F(InterpreterTest, RestrictionsOfChoiceAndRightClickScenarios) {
  // Each row gives the two scenario flags, a line and whether it is refused. Exemptions sit beside
  // the commands they resemble: the dialogue command is refused in a choice scenario but its オフ
  // form is allowed. With both flags set only the choice rules apply, so ＃部分絵１ passes there
  // although the right-click rules alone refuse it.
  const struct {
    int choice;
    int rightClick;
    const char* line;
    int refused;
  } cases[] = {
      {1, 0, u8"＃セリフ待ちオフ"_sj, 0},
      {1, 0, u8"＃セリフ"_sj, 1},
      {1, 0, u8"＃セリフ位置"_sj, 1},
      {1, 0, u8"＃セリフオフ"_sj, 0},
      {1, 0, u8"＃文章オフ"_sj, 0},
      {1, 0, u8"＃文章"_sj, 1},
      {1, 0, u8"＃文章半透明オン"_sj, 1},
      {1, 0, u8"＃選択位置"_sj, 1},
      {1, 0, u8"＃クリック待ち"_sj, 1},
      {1, 0, u8"＃クリック位置"_sj, 1},
      {1, 0, u8"＃絵"_sj, 0},
      {1, 1, u8"＃部分絵１"_sj, 0},
      {0, 1, u8"＃部分絵１"_sj, 1},
      {0, 1, u8"＃絵"_sj, 0},
      {0, 1, u8"＃変数表示位置"_sj, 1},
      {0, 1, u8"＃変数宣言"_sj, 1},
      {0, 1, u8"＃人物アニメ準備"_sj, 1},
      {0, 1, u8"＃前景アニメ準備"_sj, 1},
      {0, 1, u8"＃人物アニメオン"_sj, 0},
      {0, 0, u8"＃セリフ"_sj, 0},
  };
  for (const auto& c : cases) {
    // Pages are emptied for each case so that their count equals the expected refusal, 0 or 1.
    Pages().clear();
    g.sen_sinario_kidoF = c.choice;
    g.R_spt_do = c.rightClick;
    SetLines({c.line});
    g.CurrentLine = 0;
    EXPECT_EQ(CheckRestrictions(), c.refused) << c.line;
    EXPECT_EQ(Pages().size(), static_cast<size_t>(c.refused)) << c.line;
    if (c.refused == 1 && !Pages().empty()) {
      EXPECT_EQ(Pages()[0].message, c.choice == 1
                                        ? u8"選択中シナリオでは使ってはいけない命令です"_sj
                                        : u8"右クリックシナリオでは使えない命令です"_sj);
      EXPECT_EQ(Pages()[0].secondText, c.line);
    }
  }
}

TEST_F(InterpreterTest, RefusedLineIsNotExecuted) {
  // With the Pages() off nothing else sets the click wait, so it shows the command did not run.
  g.err_OFF = 1;
  g.sen_sinario_kidoF = 1;
  Run({u8"＃クリック待ち"_sj});
  EXPECT_EQ(g.clk_mati, 0);
  // Running the same line without the restriction proves that the command does set the wait when
  // it is allowed.
  g.sen_sinario_kidoF = 0;
  Run({u8"＃クリック待ち"_sj});
  EXPECT_EQ(g.clk_mati, 1);
}

}  // namespace
}  // namespace tsumugi::test
