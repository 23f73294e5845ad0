// The system screen's commands and save times: ＃セーブ完全 with its refusals (low space, names
// that are no slot, the working snapshot), a slot saved twice keeps no stale layer, ＃ロード完全
// and ＃ロード完全確認, and the save-time text under a fixed time zone.
#include "save/system_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "host/startup_checks.h"
#include "platform/sjis_literal.h"
#include "save/save_load_commands.h"
#include "save/snapshot.h"
#include "text/notice.h"
#include "unit/vars/vars_fixture.h"

namespace tsumugi::test {
namespace {

// Drives the system screen's commands through SaveLoadCommand and the return to the game through
// ReturnFromSystemScreen, then checks the message pages, the recorded notices and the folders on
// disk. The notice observer and the free-space probe use state that outlives a single test, so
// SetUp resets it. Tests write a snapshot first, since the commands copy or mark one that already
// exists. A full load takes two steps: the command only records the slot in g, and the return acts
// on it.
std::vector<std::string>& Notices() {
  static std::vector<std::string> notices;
  return notices;
}

void RecordNotice(const char* t1, const char* t2, const char* t3, const char*) {
  Notices().push_back(std::string(t1) + "|" + t2 + "|" + t3);
}

uint64_t sFreeBytes = 100000000;
uint64_t ProbeFree(const std::string&) { return sFreeBytes; }

class SystemScreenTest : public VarsTest {
 protected:
  void SetUp() override {
    VarsTest::SetUp();
    Notices().clear();
    SetNoticeObserver(&RecordNotice);
    sFreeBytes = 100000000;
    SetFreeSpaceProbe(&ProbeFree);
    SetScenarioName(0, "start.txt");
    // The full save and load commands work only in the right-click scenario, which this flag at 1
    // stands for; SaveRefusals sets it to 0 to get the refusal.
    g.R_spt_do = 1;
  }
  void TearDown() override {
    SetNoticeObserver(nullptr);
    VarsTest::TearDown();
  }
  static std::string Slot(const std::string& name) {
    return std::string(reinterpret_cast<const char*>(u8"tumu_データ/")) + name;
  }
  // Runs one command line with its parameter lines.
  static void Run(const std::vector<std::string>& lines) {
    SetLines(lines);
    SaveLoadCommand();
  }
};

TEST_F(SystemScreenTest, SaveCopiesTheWorkingSnapshotWithoutStaleLayers) {
  // With hyo_hai at 1 the snapshot gets a pHaikei layer, at 0 it does not. Saving both into one
  // slot shows that the second save replaces the folder, because a copy laid over the old one
  // would leave pHaikei behind.
  g.hyo_hai = 1;
  ASSERT_EQ(WriteSnapshot(kWorkingSnapshot), 0);
  Run({u8"＃セーブ完全"_sj, u8"データ３"_sj});
  EXPECT_TRUE(Pages().empty());
  EXPECT_TRUE(Exists(Slot(reinterpret_cast<const char*>(u8"データ３/pHaikei"))));
  EXPECT_EQ(Notices(), (std::vector<std::string>{u8"|セーブしました|"_sj}));
  g.hyo_hai = 0;
  ASSERT_EQ(WriteSnapshot(kWorkingSnapshot), 0);
  Run({u8"＃セーブ完全"_sj, u8"データ３"_sj});
  EXPECT_FALSE(Exists(Slot(reinterpret_cast<const char*>(u8"データ３/pHaikei"))));
  EXPECT_TRUE(Exists(Slot(reinterpret_cast<const char*>(u8"データ３/data"))));
  // Nothing of the swap is left beside the slots.
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(Host(Slot("")))) {
    entries.push_back(e.path().filename().string());
  }
  // The two are the slot and the working snapshot's own folder.
  EXPECT_EQ(entries.size(), 2u);
}

TEST_F(SystemScreenTest, SaveRefusals) {
  ASSERT_EQ(WriteSnapshot(kWorkingSnapshot), 0);
  const std::string failed = u8"セーブに失敗しました"_sj;
  struct Case {
    const char* what;
    std::string name;
    std::string message;
  };
  // An empty message marks a name that must be accepted. 表 is 0x95 0x5C in Shift-JIS, so a
  // bytewise search for backslashes would take its second byte for a separator and refuse it.
  const Case cases[] = {
      {"empty", "", failed},
      {"a folder inside", "a\\b", failed},
      {"a slash", "a/b", failed},
      {"the save folder", ".", failed},
      {"the game folder", "..", failed},
      {"the swap's own name", ".tsumugi-new.x", failed},
      {"a table kanji ending in 0x5C is a name", u8"表"_sj, ""},
  };
  for (const Case& c : cases) {
    ClearPages();
    Run({u8"＃セーブ完全"_sj, c.name});
    if (c.message.empty()) {
      EXPECT_TRUE(Pages().empty()) << c.what;
    } else {
      ASSERT_EQ(Pages().size(), 1u) << c.what;
      EXPECT_EQ(Pages()[0].message, c.message) << c.what;
      EXPECT_EQ(Pages()[0].secondText, c.name) << c.what;
    }
  }
  // The working snapshot stays as it is.
  ClearPages();
  Notices().clear();
  // The upper-case spelling names the same folder as temp00, so source and target of the copy
  // coincide. The command still reports success, and doko_sys must survive it.
  Run({u8"＃セーブ完全"_sj, "TEMP00"});
  EXPECT_TRUE(Pages().empty());
  EXPECT_TRUE(Exists(Slot("temp00/doko_sys")));
  EXPECT_EQ(Notices(), (std::vector<std::string>{u8"|セーブしました|"_sj}));

  Notices().clear();
  // The limit is 30,000,000 bytes, with the limit itself accepted: one byte less writes no slot
  // and gives a notice.
  sFreeBytes = 29999999;
  Run({u8"＃セーブ完全"_sj, "s1"});
  EXPECT_FALSE(Exists(Slot("s1")));
  EXPECT_EQ(Notices(), (std::vector<std::string>{u8"ハードディスクの空き容量が３０Ｍ以下です|"
                                                 u8"安全の為、空き容量を確保してください|"_sj}));
  sFreeBytes = 30000000;
  Run({u8"＃セーブ完全"_sj, "s1"});
  EXPECT_TRUE(Exists(Slot("s1/doko_sys")));

  ClearPages();
  g.R_spt_do = 0;
  Run({u8"＃セーブ完全"_sj, "s1"});
  Run({u8"＃ロード完全"_sj, "s1"});
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{u8"＃セーブ完全は右クリックシナリオでの専用命令です"_sj,
                                      u8"＃ロード完全は右クリックシナリオでの専用命令です"_sj}));
}

TEST_F(SystemScreenTest, LoadMarksTheSlotOrJumps) {
  ASSERT_EQ(WriteSnapshot("s1"), 0);
  Run({u8"＃ロード完全"_sj, "none"});
  EXPECT_EQ(Messages(), (std::vector<std::string>{u8"セーブデータがありません"_sj}));
  EXPECT_EQ(g.FullLoadPending, 0);

  ClearPages();
  Run({u8"＃ロード完全確認"_sj, "none", "L", "x", u8"＃ラベル"_sj, "L"});
  EXPECT_EQ(g.CurrentLine, 5);
  Run({u8"＃ロード完全確認"_sj, "none", "M"});
  EXPECT_EQ(Messages(), (std::vector<std::string>{u8"＃ロード確認時のラベルが見つかりません"_sj}));

  // The slot exists, so there is no jump: the position stays on the last parameter line, 2, and
  // the load itself waits for the return from the system screen.
  Run({u8"＃ロード完全確認"_sj, "s1", "L"});
  EXPECT_EQ(g.FullLoadPending, 1);
  EXPECT_STREQ(g.load_kanzen_folda, "s1");
  EXPECT_EQ(g.CurrentLine, 2);
}

TEST_F(SystemScreenTest, ASlotThatFailsAfterReplacingTheVariablesGivesThemBack) {
  Put("start.txt", "a\nb\nc\n");
  DeclareNumber("HP", 5);
  // The slot resumes a sub-scenario that is gone by the time it is loaded.
  SetScenarioName(1, "gone.txt");
  g.StackLevel = 1;
  ASSERT_EQ(WriteSnapshot("s1"), 0);
  // From here the state differs from the slot in stack level, stack entry 1 and HP (9 against 5).
  // The working snapshot has to be written after these changes, as it is what the failed load must
  // bring back.
  SetScenarioName(1, "");
  g.StackLevel = 0;
  ScenarioStack[0].returnLine = 1;
  SetNumericValue(FindNumericVariable("HP"), 9);
  ASSERT_EQ(WriteSnapshot(kWorkingSnapshot), 0);
  g.FullLoadPending = 1;
  std::snprintf(g.load_kanzen_folda, sizeof g.load_kanzen_folda, "s1");
  ReturnFromSystemScreen();
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), u8"復帰先のシナリオが見つかりません"_sj);
  EXPECT_EQ(NumberValue("HP"), 9);
  EXPECT_EQ(g.StackLevel, 0);
  EXPECT_STREQ(ScenarioStack[0].name, "start.txt");
  EXPECT_STREQ(ScenarioStack[1].name, "");
  EXPECT_EQ(ScenarioStack[0].returnLine, 1);
  // The mark is cleared on failure too, so a later return does not try the broken slot again.
  EXPECT_EQ(g.FullLoadPending, 0);
  EXPECT_EQ(g.R_spt_do, 0);
  EXPECT_EQ(Notices(), (std::vector<std::string>{u8"ゲーム・データの破損です！！|"
                                                 u8"データファイル削除などの可能性があります|"
                                                 u8"安全のためゲーム画面に戻ります"_sj}));
}

TEST_F(SystemScreenTest, AReturnWithoutItsSnapshotQuits) {
  const std::string quit =
      u8"ゲーム画面復帰用データの破損です！！|"
      u8"マシンかＯＳトラブルの可能性があります|安全のため強制終了します"_sj;
  const std::string gameData =
      u8"ゲーム・データの破損です！！|"
      u8"データファイル削除などの可能性があります|"
      u8"安全のためゲーム画面に戻ります"_sj;
  ReturnFromSystemScreen();
  EXPECT_EQ(Notices(), (std::vector<std::string>{quit}));
  // A marked slot that cannot be loaded falls back to the working snapshot, which is gone too.
  Notices().clear();
  g.FullLoadPending = 1;
  std::snprintf(g.load_kanzen_folda, sizeof g.load_kanzen_folda, "none");
  ReturnFromSystemScreen();
  EXPECT_EQ(Notices(), (std::vector<std::string>{gameData, quit}));
  EXPECT_EQ(g.FullLoadPending, 0);
  // With the working snapshot there, the return restores it and ends the right-click scenario.
  Notices().clear();
  ASSERT_EQ(WriteSnapshot(kWorkingSnapshot), 0);
  g.R_spt_do = 1;
  ReturnFromSystemScreen();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(g.R_spt_do, 0);
}

TEST_F(SystemScreenTest, SaveTimesInLocalTime) {
  // POSIX counts TZ offsets westward, so JST-9 means nine hours ahead of UTC; tzset makes the C
  // library take up the change.
  setenv("TZ", "JST-9", 1);
  tzset();
  ASSERT_EQ(WriteSnapshot("s1"), 0);
  // 2024-02-29 15:04:59 UTC is 2024-03-01 00:04 in Japan.
  const struct timespec times[2] = {{1709219099, 0}, {1709219099, 0}};
  // The text shows the time of the slot's data file, so that file gets a fixed one; the seconds
  // are dropped.
  ASSERT_EQ(utimensat(AT_FDCWD, Host(Slot("s1/data")).c_str(), times, 0), 0);
  Put("plain", "x");
  struct Case {
    std::string text;
    std::string expanded;
  };
  // An unknown slot gives a fixed text, and a marker cut off by the end of the text still expands.
  // In the last case 240 letters plus a 14-byte marker make 254 bytes, while the 20-byte time
  // would make 260.
  const Case cases[] = {
      {u8"s1 ＃時間（s1）＃ "_sj, u8"s1 2024年03月01日 00:04 "_sj},
      {u8"＃時間（none）＃"_sj, u8"データなし"_sj},
      {u8"a＃時間（s1）＃b＃時間（x）＃c"_sj, u8"a2024年03月01日 00:04bデータなしc"_sj},
      {u8"x＃時間（s1"_sj, u8"x2024年03月01日 00:04"_sj},
      {"plain", "plain"},
      // A time that would make the text longer than an expansion may be is left as a marker.
      {std::string(240, 'a') + u8"＃時間（s1）＃"_sj,
       std::string(240, 'a') + u8"＃時間（s1）＃"_sj},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ExpandSaveTimes(text);
    EXPECT_EQ(text, c.expanded) << c.text;
  }
  // Without a save folder the name is the file.
  std::filesystem::remove_all(Host(Slot("")));
  platform::InvalidateListingCache();
  std::string text = u8"＃時間（plain）＃"_sj;
  ExpandSaveTimes(text);
  // The file's time is the moment of the test, so only the missing-data text can be ruled out.
  EXPECT_NE(text, u8"データなし"_sj);
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace tsumugi::test
