// The loader: line counts, TABs, text mode, scrambling, the two limits and their timed
// reports, the start scenario.
#include "base/loader.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/scenario_text.h"
#include "base/scramble.h"
#include "base/stack.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "scenario_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using LoaderTest = ScenarioTest;

// Writes scenario files into the test folder, loads them with LoadScenario and checks the slots,
// g.LineCount and the reports. Scrambled prepares files for g.en_code 1; it is a byte-wise XOR, so
// applying the same key again restores the text. For the limit failures the fixture's event list
// holds pages and sleeps together, which lets the tests check their order without really waiting.
// The last test covers FindStartScenario, which sets en_code and the file extensions.
std::string Scrambled(std::string plain) {
  for (char& c : plain) c = static_cast<char>(c ^ kByteScrambleKey);
  return plain;
}

struct LoadCase {
  const char* name;
  std::string bytes;
  int lineCount;
  std::vector<std::string> lines;  // the first slots, empty ones included
  bool plainOnly = false;          // text-mode cases: a scrambled file translates its stored bytes
};

TEST_F(LoaderTest, LineCountsAndTextMode) {
  const std::string line94(94, 'x');
  // LineCount is the number of newlines plus 3: "A\nB\n" gives 5, "A\nB" gives 4 and an empty file
  // 3. TABs are dropped before a line is measured, so 94 characters with TABs around them still
  // fit.
  const LoadCase cases[] = {
      {"final newline", "A\nB\n", 5, {"A", "B", "", "", ""}},
      {"no final newline", "A\nB", 4, {"A", "B", "", ""}},
      {"empty file", "", 3, {"", "", ""}},
      {"tabs dropped", "\tA\tB\t\n", 4, {"AB", ""}},
      {"crlf joined", "A\r\nB\r\n", 5, {"A", "B", ""}, true},
      {"lone cr kept", "A\rB\n", 4, {"A\rB", ""}, true},
      {"0x1A ends the file",
       "A\nB\x1A"
       "C\nD\n",
       4,
       {"A", "B", "", ""},
       true},
      {"94 bytes fit", line94 + "\n", 4, {line94, ""}},
      {"tabs do not count", "\t" + line94 + "\t\t\n", 4, {line94, ""}},
  };
  for (const LoadCase& c : cases) {
    // Each case runs plain and then scrambled, and both must give the same slots, except for the
    // cases whose bytes depend on text mode.
    for (int scrambled = 0; scrambled <= 1; ++scrambled) {
      SCOPED_TRACE(std::string(c.name) + (scrambled ? " (scrambled)" : ""));
      if (scrambled && c.plainOnly) continue;
      g.en_code = scrambled;
      Put("s.st1", scrambled ? Scrambled(c.bytes) : c.bytes);
      ASSERT_EQ(LoadScenario("s.st1"), 1);
      EXPECT_EQ(g.LineCount, c.lineCount);
      for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(ScenarioLine(i), c.lines[i]) << i;
      EXPECT_TRUE(Pages().empty());
    }
  }
}

TEST_F(LoaderTest, TextModeWorksOnStoredBytesOfScrambledFile) {
  // A stored CR LF is one LF before unscrambling, and a stored 0x1A ends the file.
  g.en_code = 1;
  // The CR LF and the 0x1A are put in unscrambled, because text mode sees the file's bytes before
  // the key is applied.
  Put("s.st1", Scrambled("A") + "\r\n" + Scrambled("B\n") + "\x1A" + Scrambled("C\n"));
  ASSERT_EQ(LoadScenario("s.st1"), 1);
  EXPECT_EQ(g.LineCount, 4);  // the LF became 0x11, the scrambled "\n" is the only newline
  EXPECT_EQ(std::string(ScenarioLine(0)),
            "A\x11"
            "B");
}

TEST_F(LoaderTest, LoadClearsOldSlotsAndNormalizes) {
  Put("long.st1", "1\n2\n3\n4\n5\n");
  ASSERT_EQ(LoadScenario("long.st1"), 1);
  // The two lines need rewriting, which shows that loading also normalises. The longer file left
  // "5" in slot 4, so an empty slot there proves the old text was cleared.
  Put("short.st1", u8"＃３番\n＃＃＃＃＃＃終わり"_sj);
  ASSERT_EQ(LoadScenario("short.st1"), 1);
  EXPECT_STREQ(ScenarioLine(0), u8"＃3"_sj);
  EXPECT_STREQ(ScenarioLine(1), u8"＃＃＃＃"_sj);
  EXPECT_STREQ(ScenarioLine(3), "");
  EXPECT_STREQ(ScenarioLine(4), "");
}

TEST_F(LoaderTest, MissingFileIsReportedAndKeepsOldText) {
  Put("a.st1", "old\n");
  ASSERT_EQ(LoadScenario("a.st1"), 1);
  // Opening fails before the slots are touched, so the text and LineCount of a.st1 both survive.
  EXPECT_EQ(LoadScenario("none.st1"), 0);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"ファイルがオープンできません"_sj);
  EXPECT_EQ(Pages()[0].secondText, "none.st1");
  EXPECT_STREQ(ScenarioLine(0), "old");
  EXPECT_EQ(g.LineCount, 4);
}

// Both limits end with this same report and wait.
const std::vector<std::string> kThirdReport = {u8"page メモリーが破壊される恐れがあるので"_sj,
                                               "sleep 5000"};

TEST_F(LoaderTest, LongLineStopsWithTimedReportsAndQuits) {
  // The second line is one byte over the limit of 94. Loading stops there, so "more" is not read.
  Put("s.st1", "ok\n" + std::string(95, 'x') + "\nmore\n");
  EXPECT_EQ(LoadScenario("s.st1"), 0);
  std::vector<std::string> expected = {
      u8"page シナリオに９５文字を超えた行が存在します"_sj, "sleep 5000",
      u8"page シナリオは１行９４（全角４７）文字までです"_sj, "sleep 3000"};
  expected.insert(expected.end(), kThirdReport.begin(), kThirdReport.end());
  // Each page must come before its own sleep, so that it is on screen during the wait.
  EXPECT_EQ(sEvents, expected);
  ASSERT_EQ(Pages().size(), 3u);
  EXPECT_EQ(Pages()[0].secondText, "s.st1");
  EXPECT_EQ(Pages()[1].secondText, u8"無理に実行するはメモリー上、危険です"_sj);
  EXPECT_EQ(Pages()[2].secondText, u8"安全の為、３秒後に強制終了します"_sj);
  // On failure LineCount keeps the bare number of newlines read, here one, without the 3 added
  // after a full load.
  EXPECT_EQ(g.LineCount, 1);
  EXPECT_TRUE(mPlatform.window.Destroyed());
}

TEST_F(LoaderTest, LineLimitIs4500Lines) {
  std::string file;
  // 4499 newlines and an unfinished last line make 4500 lines, which still fit, and LineCount
  // becomes 4499 + 3.
  for (int i = 0; i < 4499; ++i) file += "a\n";
  Put("fits.st1", file + "last");
  ASSERT_EQ(LoadScenario("fits.st1"), 1);
  EXPECT_EQ(g.LineCount, 4502);
  EXPECT_STREQ(ScenarioLine(4499), "last");
  EXPECT_FALSE(mPlatform.window.Destroyed());

  // The only difference from the file that fits is the final newline. As number 4500 it already
  // breaks the limit, although no text follows it.
  Put("over.st1", file + "last\n");
  EXPECT_EQ(LoadScenario("over.st1"), 0);
  std::vector<std::string> expected = {u8"page シナリオが４５００行を超えています"_sj, "sleep 5000",
                                       u8"page 長いシナリオは＃別シナリオなどを使って"_sj,
                                       "sleep 3000"};
  expected.insert(expected.end(), kThirdReport.begin(), kThirdReport.end());
  EXPECT_EQ(sEvents, expected);
  EXPECT_EQ(Pages()[1].secondText, u8"分割するようにしてください"_sj);
  EXPECT_EQ(g.LineCount, 4500);
  EXPECT_TRUE(mPlatform.window.Destroyed());
}

TEST_F(LoaderTest, ErrorsOffStillWaitAndQuit) {
  g.err_OFF = 1;
  Put("s.st1", std::string(100, 'x'));
  EXPECT_EQ(LoadScenario("s.st1"), 0);
  // err_OFF suppresses the three pages, but the waits keep their lengths and order and the window
  // is still destroyed.
  EXPECT_EQ(sEvents, (std::vector<std::string>{"sleep 5000", "sleep 3000", "sleep 5000"}));
  EXPECT_TRUE(mPlatform.window.Destroyed());
}

TEST_F(LoaderTest, StartScenarioMustBeAFile) {
  EXPECT_EQ(FindStartScenario(), 0);
  ASSERT_EQ(mPlatform.messageBoxes.Shown().size(), 1u);
  EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].textSjis, u8"startシナリオがありません"_sj);
  EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].captionSjis, g.WindowTitle);

  // A folder with the right name must not pass as the start scenario, so a check for mere
  // existence is not enough.
  std::filesystem::create_directory(mFolder.At("start.st1"));
  // The folder was created behind the back of the file layer, whose cached listing could still
  // lack it.
  platform::InvalidateListingCache();
  EXPECT_EQ(FindStartScenario(), 0);
  EXPECT_EQ(g.en_code, 0);
  std::filesystem::remove(mFolder.At("start.st1"));

  // An empty file is enough, since only its presence is tested. Finding it switches en_code to 1
  // and selects the extensions checked below.
  Put("start.st1", "");
  EXPECT_EQ(FindStartScenario(), 1);
  EXPECT_EQ(g.en_code, 1);
  EXPECT_STREQ(g.tx_kaku, ".st1");
  EXPECT_STREQ(g.bm_kaku, ".sb1");
  EXPECT_STREQ(g.wv_kaku, ".sw1");
  EXPECT_STREQ(g.md_kaku, ".sm1");
  EXPECT_STREQ(g.mp3_kaku, ".sp3");
  EXPECT_STREQ(g.jp_kaku, ".sj1");
  EXPECT_STREQ(g.av_kaku, ".sa1");
  EXPECT_STREQ(ScenarioStack[0].name, "start.st1");
  // Both boxes come from the two failed attempts; success adds none.
  EXPECT_EQ(mPlatform.messageBoxes.Shown().size(), 2u);
}

}  // namespace
}  // namespace tsumugi::test
