// Snapshots: which files a write leaves for which flags (no stale ones), its refusals, and the
// restore with its failures: a missing folder, a missing or cut state file (the state as it
// was), a missing layer file (the damage notice), the layers back pixel for pixel.
#include "save/snapshot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/layer_surfaces.h"
#include "host/startup_checks.h"
#include "platform/sjis_literal.h"
#include "save/surface_file.h"
#include "text/notice.h"
#include "unit/vars/vars_fixture.h"

namespace tsumugi::test {
namespace {

// The notices shown, each as its texts joined by "|".
std::vector<std::string>& Notices() {
  // Lives as long as the test program, so notices would pass from one test to the next if SetUp
  // did not clear them.
  static std::vector<std::string> notices;
  return notices;
}

// Skips null texts and puts the separator only between texts, so a notice of three texts and a
// null reads "a|b|c".
void RecordNotice(const char* t1, const char* t2, const char* t3, const char* t4) {
  std::string line;
  for (const char* t : {t1, t2, t3, t4}) {
    if (t == nullptr) continue;
    if (!line.empty()) line += '|';
    line += t;
  }
  Notices().push_back(line);
}

// What the probe reports as free space, whatever path it is asked about. A test lowers it to force
// a refusal, and SetUp puts it back.
uint64_t sFreeBytes = 100000000;
uint64_t ProbeFree(const std::string&) { return sFreeBytes; }

// Runs each test with an empty notice list, a recording observer in place of the display and a
// free space the test controls.
class SnapshotTest : public VarsTest {
 protected:
  void SetUp() override {
    VarsTest::SetUp();
    Notices().clear();
    SetNoticeObserver(&RecordNotice);
    sFreeBytes = 100000000;
    SetFreeSpaceProbe(&ProbeFree);
    SetScenarioName(0, "start.txt");
    Put("start.txt", "a\nb\n");
  }
  void TearDown() override {
    // The observer is taken out again so that notices of later tests outside this fixture do not
    // land in the list.
    SetNoticeObserver(nullptr);
    VarsTest::TearDown();
  }

  static std::string Slot(const std::string& snapshot) {
    // The folder name is UTF-8 here, unlike the Shift-JIS texts marked _sj; the cast makes it a
    // plain char string. An empty snapshot name gives the folder that holds all the slots.
    return std::string(reinterpret_cast<const char*>(u8"tumu_データ/")) + snapshot;
  }
  // Looks only for the names a snapshot can have, so a file of another name in the slot goes
  // unnoticed.
  std::set<std::string> FilesOf(const std::string& snapshot) const {
    std::set<std::string> names;
    for (const std::string& name : SnapshotFileNames()) {
      if (Exists(Slot(snapshot) + "/" + name)) names.insert(name);
    }
    return names;
  }
  // Clears the ten flags that the write test switches, one for each optional layer file.
  static void HideAll() {
    g.hyo_hai = g.hyo_zen = g.hyo_moji = g.hyo_para = g.hyo_gamenBun = 0;
    g.sentaku_wakuF = g.ura_e_f = g.ura_jin_f = g.ura_zen_f = g.ura_Saizen_f = 0;
  }
};

TEST_F(SnapshotTest, WritesTheFilesOfTheShownLayersAndNoStaleOnes) {
  struct Case {
    const char* what;
    // A pointer to member lets the table name the one flag a case turns on; null leaves all of
    // them off.
    int EngineState::*flag;
    std::set<std::string> extra;
  };
  const Case cases[] = {
      {"all hidden (the person layer still written)", nullptr, {}},
      {"background", &EngineState::hyo_hai, {"pHaikei"}},
      {"foreground", &EngineState::hyo_zen, {"pZenkei"}},
      {"dialogue", &EngineState::hyo_moji, {"pMoji"}},
      {"variable display", &EngineState::hyo_para, {"pParaHyo"}},
      {"front-most", &EngineState::hyo_gamenBun, {"pGamenBun"}},
      {"choice frame", &EngineState::sentaku_wakuF, {"pSenBack"}},
      {"hidden picture screen", &EngineState::ura_e_f, {"pCharData1"}},
      {"hidden person screen", &EngineState::ura_jin_f, {"pCharData2"}},
      {"hidden foreground screen", &EngineState::ura_zen_f, {"pCharData3"}},
      {"hidden front-most screen", &EngineState::ura_Saizen_f, {"pZenkei1"}},
  };
  // Each case writes over a snapshot that had every layer.
  for (const Case& c : cases) {
    HideAll();
    g.hyo_hai = g.hyo_zen = g.hyo_moji = g.hyo_para = g.hyo_gamenBun = 1;
    g.sentaku_wakuF = g.ura_e_f = g.ura_jin_f = g.ura_zen_f = g.ura_Saizen_f = 1;
    ASSERT_EQ(WriteSnapshot("s"), 0);
    // Four files that do not depend on the flags and one for each of the ten flags make 14.
    // Without this check a later missing file would not prove that the second write removed it.
    ASSERT_EQ(FilesOf("s").size(), 14u);
    HideAll();
    if (c.flag != nullptr) g.*c.flag = 1;
    ASSERT_EQ(WriteSnapshot("s"), 0) << c.what;
    // These four are expected in every case, also with all the flags off.
    std::set<std::string> expected = {"doko_sys", "data", "pCharData", "pMojiBack"};
    expected.insert(c.extra.begin(), c.extra.end());
    EXPECT_EQ(FilesOf("s"), expected) << c.what;
  }
}

TEST_F(SnapshotTest, WriteRefusalsGiveTheirResults) {
  // One byte under the limit is refused, while the limit itself, set further down, is enough.
  sFreeBytes = kSnapshotMinFreeBytes - 1;
  EXPECT_EQ(WriteSnapshot("s"), kSnapshotNoRoom);
  EXPECT_EQ(Notices(), (std::vector<std::string>{
                           u8"ハードディスクの空き容量が３０Ｍ以下です|空き容量を確保してください|"
                           u8"安全のため元の画面に戻ります"_sj}));
  // The refusal comes before the write creates its folder.
  EXPECT_FALSE(Exists(Slot("")));
  sFreeBytes = kSnapshotMinFreeBytes;
  // A plain file takes the place where the snapshot's folder would go, so the folder cannot be
  // made.
  Put(Slot("file"), "x");
  EXPECT_EQ(WriteSnapshot("file"), kSnapshotNoFolder);
  EXPECT_EQ(WriteSnapshot("ok"), 0);
  // A file the write cannot replace (a folder of its name) gives that file's result.
  struct Case {
    const char* file;
    int result;
  };
  const Case cases[] = {{"doko_sys", kSnapshotStateFailed},
                        {"data", kSnapshotVarsFailed},
                        {"pCharData", 12},
                        {"pMojiBack", 15}};
  for (const Case& c : cases) {
    const std::string snapshot = std::string("f_") + c.file;
    // Putting a file x below the name turns the name itself into a folder, which blocks the file
    // the write wants there. Each case has its own snapshot, so one blocked name does not affect
    // the next case.
    mFolder.Put(Slot(snapshot) + "/" + c.file + "/x", "");
    // Drops earlier listings so that the write sees the folder just made.
    platform::InvalidateListingCache();
    ClearPages();
    EXPECT_EQ(WriteSnapshot(snapshot.c_str()), c.result) << c.file;
  }
}

TEST_F(SnapshotTest, RestoreBringsBackStateAndLayers) {
  g.hyo_hai = 1;
  g.hyo_moji = 1;
  g.moji_size = 21;
  // Each layer gets its own value, so layers restored in each other's place would show. CharData
  // needs no flag, as its file is written in any case.
  Layer(LayerSurface::Haikei).FillAll(0x1234);
  Layer(LayerSurface::Moji).FillAll(0x4321);
  Layer(LayerSurface::CharData).FillAll(0x0F0F);
  ASSERT_EQ(WriteSnapshot("s"), 0);
  // State and layers are all changed after the write, so the values checked below can only come
  // from the files.
  g.moji_size = 5;
  g.hyo_moji = 0;
  Layer(LayerSurface::Haikei).FillAll(0);
  Layer(LayerSurface::Moji).FillAll(0);
  Layer(LayerSurface::CharData).FillAll(0);
  EXPECT_EQ(RestoreSnapshot("s"), 0);
  EXPECT_EQ(g.moji_size, 21);
  EXPECT_EQ(g.hyo_moji, 1);
  // The last pixel of the last row shows that the restore reaches the far corner of the 640 by 480
  // layer.
  EXPECT_EQ(Layer(LayerSurface::Haikei).Row(479)[639], 0x1234);
  EXPECT_EQ(Layer(LayerSurface::Moji).Row(0)[0], 0x4321);
  EXPECT_EQ(Layer(LayerSurface::CharData).Row(100)[100], 0x0F0F);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SnapshotTest, RestoreFailuresAndDamage) {
  g.hyo_moji = 1;
  ASSERT_EQ(WriteSnapshot("s"), 0);
  EXPECT_EQ(RestoreSnapshot("none"), 1);

  // A state file cut in its entries leaves the state as it was.
  const std::string state = Get(Slot("s") + "/doko_sys");
  // Half a file lets the read start and then fail. The values set next differ from the stored
  // ones, so a state taken over in part would be noticed.
  Put(Slot("s") + "/doko_sys", state.substr(0, state.size() / 2));
  g.moji_size = 33;
  g.hyo_moji = 0;
  EXPECT_EQ(RestoreSnapshot("s"), 2);
  EXPECT_EQ(g.moji_size, 33);
  EXPECT_EQ(g.hyo_moji, 0);
  // A state file that is gone gives the same result as a cut one.
  std::remove(Host(Slot("s") + "/doko_sys").c_str());
  platform::InvalidateListingCache();
  EXPECT_EQ(RestoreSnapshot("s"), 2);
  EXPECT_TRUE(Notices().empty());

  // Without its dialogue layer the game goes on after the damage notice.
  Put(Slot("s") + "/doko_sys", state);
  // The stored state has hyo_moji at 1, so the restore asks for pMoji and misses it. The result is
  // -1, yet the stored state is in force, as the flag set to 0 above comes back as 1.
  std::remove(Host(Slot("s") + "/pMoji").c_str());
  platform::InvalidateListingCache();
  EXPECT_EQ(RestoreSnapshot("s"), -1);
  EXPECT_EQ(g.hyo_moji, 1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{
                           u8"セリフ|画面データに破損がありましたが、|ゲーム・プレイ可能です|"
                           u8"（重要データ削除の可能性があります）"_sj}));
}

// The snapshot is written with a fresh state and so lacks the files of the optional layers. The
// flags are set only afterwards, which makes RestoreLayers look for what is not there. With two
// failures the later one is reported: ura_e_f and ura_Saizen_f together name only the front-most
// hidden screen.
TEST_F(SnapshotTest, RestoreLayersNamesTheLastFailure) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas capture nothing and work on the global g.
    void (*set)();
    const char* damage;
    int kind;
  };
  const Case cases[] = {
      {"background scroll", [] { g.hyo_hai = 1, g.scr1_s = 1; }, u8"絵スクロール"_sj,
       kDamageScroll},
      {"partial picture", [] { g.hyo_BuAni_2 = 1; }, u8"部分絵２"_sj, kDamagePictureFile},
      {"person frames", [] { g.hyo_char = 1, g.ani_max = 3; }, u8"人物アニメ３"_sj,
       kDamagePictureFile},
      {"choice frame", [] { g.sentaku_wakuF = 1; }, u8"選択枠"_sj, kDamagePictureFile},
      {"hidden screens", [] { g.ura_e_f = g.ura_Saizen_f = 1; }, u8"最前景裏画面"_sj,
       kDamageSurfaceFile},
      {"selection cursor after click mark", [] { g.Kle_M_s = g.Mouse_Cursol_1F = 1; },
       u8"選択マウスカーソル"_sj, kDamagePictureFile},
  };
  for (const Case& c : cases) {
    // Starts each case from a fresh state, or the flags of the case before would add failures of
    // their own.
    g = EngineState{};
    ASSERT_EQ(WriteSnapshot("s"), 0);
    c.set();
    std::string damage;
    EXPECT_EQ(RestoreLayers("s", damage), c.kind) << c.what;
    EXPECT_EQ(damage, c.damage) << c.what;
  }
}

// The CD requests of a restore and the answers of a fake device, first request first.
std::vector<std::string>& CdRequests() {
  static std::vector<std::string> requests;
  return requests;
}
std::vector<uint32_t>& CdAnswers() {
  static std::vector<uint32_t> answers;
  return answers;
}
// Only commands that begin with "play" use up an answer; the others, and a play with no answer
// left, succeed with 0. With {1, 262} the first play fails with 1 and the second with 262.
uint32_t FakeMci(const char* command) {
  CdRequests().emplace_back(command);
  if (std::string(command).rfind("play", 0) != 0 || CdAnswers().empty()) return 0;
  const uint32_t answer = CdAnswers().front();
  CdAnswers().erase(CdAnswers().begin());
  return answer;
}

TEST_F(SnapshotTest, CdLoopFallsBackToAnOpenEndAndNamesTheTrouble) {
  struct Case {
    std::vector<uint32_t> answers;
    int result;
    const char* problem;
  };
  // A first answer of 0 ends the matter. After a failure the second answer decides: 0 clears the
  // trouble, and any other code gives result 4 with a text chosen by that code, where 5 shows the
  // general one.
  const Case cases[] = {
      {{0}, 0, ""},
      {{1, 0}, 0, ""},
      {{1, 262}, 4, u8"ＣＤが入っていない可能性"_sj},
      {{1, 282}, 4, u8"違うＣＤの可能性"_sj},
      {{1, 5}, 4, u8"ＣＤトラブルが発生"_sj},
  };
  // Starts from the current links so that only the CD device is replaced.
  SnapshotLinks links = CurrentSnapshotLinks();
  links.sendMci = FakeMci;
  SetSnapshotLinks(links);
  g.cd_rupu = 1;
  g.cd_rupu_NO = 4;
  for (const Case& c : cases) {
    CdRequests().clear();
    CdAnswers() = c.answers;
    std::string problem;
    EXPECT_EQ(RestoreSounds(problem), c.result);
    EXPECT_EQ(problem, c.problem);
    std::vector<std::string> expected = {"open cdaudio", "set cdaudio time format tmsf",
                                         "play cdaudio from 4 to 5"};
    // The second play names no end, and its trailing space is part of the expected command.
    if (c.answers.size() > 1) expected.emplace_back("play cdaudio from 4 ");
    EXPECT_EQ(CdRequests(), expected);
  }
}

TEST_F(SnapshotTest, MissingMp3StopsItsLoop) {
  g.MP3_rupu = 1;
  std::snprintf(g.MP3_rupu_fname, sizeof g.MP3_rupu_fname, "gone");
  std::string problem;
  EXPECT_EQ(RestoreSounds(problem), 3);
  EXPECT_EQ(problem, u8"MP3ファイルが見つかりません"_sj);
  // With the flag cleared, the state no longer asks for a loop whose file is missing.
  EXPECT_EQ(g.MP3_rupu, 0);
}

}  // namespace
}  // namespace tsumugi::test
