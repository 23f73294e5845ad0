// The start-up sequence: a complete start, the missing start scenario, the sweeper switch.
#include "host/startup.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/pixel_format.h"
#include "base/scenario_text.h"
#include "base/scramble.h"
#include "host/display.h"
#include "host/engine_lifecycle.h"
#include "host_fixture.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "platform/wave_out.h"
#include "state/engine_state.h"
#include "support/temp_folder.h"

namespace tsumugi::test {
namespace {

using StartupTest = HostTest;

// Runs RunStartup on a temporary game folder with headless services and checks what it leaves in
// g, in the window and on the disk. A complete start needs a scrambled start.st1, made here on a
// copy of the text, and the settings file usually turns the notice off so that no box disturbs the
// result. RunStartup returns true when the engine is ready to run and false when the program is to
// end, with the exit code filled in. ShutdownRelease undoes a start; the fixture calls it again
// after the test, which has to be harmless.
std::string Scrambled(std::string text) {
  ByteScramble(reinterpret_cast<unsigned char*>(text.data()), text.size());
  return text;
}

TEST_F(StartupTest, CompleteStartLoadsTheStartScenarioInAWindow) {
  Put("start.st1", Scrambled("//first line\n"));
  Put("tumu.ini", u8"＃注意オフ\n＃セーブ\n＃ゲーム名\nテスト\n"_sj);
  StartupOptions options;
  options.gameFolder = mFolder.Path();
  // The settings file has no window key, so the WindowMode of 1 checked below comes from here.
  options.windowModeOverride = 1;
  int exitCode = -1;
  ASSERT_TRUE(RunStartup(options, exitCode));
  EXPECT_TRUE(mPlatform.messageBoxes.Shown().empty());  // the notice is off
  EXPECT_EQ(mPlatform.window.Title(), u8"テスト"_sj);
  EXPECT_TRUE(DisplayExists());
  EXPECT_EQ(g.WindowMode, 1);
  EXPECT_EQ(g.en_code, 1);
  EXPECT_EQ(g.SaveFilesScrambled, 1);
  EXPECT_STREQ(g.Font_name, u8"ＭＳ Ｐゴシック"_sj);
  EXPECT_STREQ(g.Font_name_sen, u8"ＭＳ ゴシック"_sj);
  // The line is plain text again, so the scenario was unscrambled while loading.
  EXPECT_STREQ(ScenarioLine(0), "//first line");
  EXPECT_EQ(g.CurrentLine, 0);
  EXPECT_EQ(g.StackLevel, 0);
}

// The display has 16-bit pixels with 6 bits of green, hence a largest green of 63 and white as
// 0xFFFF. The layers differ in what they leave out when drawn: white for one, pixel value 0 for
// another, no colour key for the third.
TEST_F(StartupTest, StartMakesTheLayerSurfacesWithTheirKeysAndAWhitePersonLayer) {
  Put("start.st1", Scrambled("//x\n"));
  Put("tumu.ini", u8"＃注意オフ\n"_sj);
  StartupOptions options;
  options.gameFolder = mFolder.Path();
  options.windowModeOverride = 1;
  int exitCode = -1;
  ASSERT_TRUE(RunStartup(options, exitCode));
  ASSERT_TRUE(LayerSurfacesExist());
  EXPECT_EQ(DisplayPixelFormat().GreenMax, 63u);
  EXPECT_EQ(Layer(LayerSurface::Haikei).ColorKey(), RgbToPixel(255, 255, 255));
  EXPECT_EQ(Layer(LayerSurface::MaskStage).ColorKey(), 0);
  EXPECT_FALSE(Layer(LayerSurface::SenBar).HasColorKey());
  const platform::Surface& person = Layer(LayerSurface::CharData);
  // The first and the last pixel of 640x480 stand for the whole layer being filled.
  EXPECT_EQ(person.Row(0)[0], 0xFFFF);
  EXPECT_EQ(person.Row(479)[639], 0xFFFF);
  // Called here, ahead of the fixture's own call, so that its effect can still be checked.
  ShutdownRelease();
  EXPECT_FALSE(LayerSurfacesExist());
  EXPECT_FALSE(DisplayExists());
}

TEST_F(StartupTest, LeftoversOfAKilledWriteAreClearedAndNothingElse) {
  // A scrambled save killed half-way leaves its plain text and working files behind.
  test::TempFolder outside("outside");
  ASSERT_TRUE(outside.Ok());
  outside.Put("victim.tmp~", "outside the game folder");
  Put("start.st1", Scrambled("//x\n"));
  const std::string working(platform::kWorkingFileSuffix);
  // The two fixed names are cleared in the game folder itself; files with the working suffix are
  // cleared in subfolders too.
  const char* const gone[] = {"SAV_D_DMY", "LOD_D_DMY", "s.dat.tmp~", "saves/temp00/data.tmp~"};
  for (const char* name : gone) Put(name, "left over");
  // The link's name matches but its target lies outside: the link has to go and the target has to
  // stay.
  std::filesystem::create_symlink(outside.At("victim.tmp~"), Host("link.tmp~"));
  // Near misses: a fixed name in a subfolder, the suffix with nothing before it, the suffix
  // without its dot, and one without its tilde.
  const char* const kept[] = {"s.dat", "sub/SAV_D_DMY", ".tmp~", "tmp~", "s.dat.tmp"};
  for (const char* name : kept) Put(name, "kept");
  // A folder is kept even if its name ends in the suffix.
  std::filesystem::create_directories(Host("folder.tmp~"));
  // The folder behind this link holds a matching file, so following the link would delete
  // something outside the game.
  std::filesystem::create_directory_symlink(outside.Path(), Host("outlink"));

  StartupOptions options;
  options.gameFolder = mFolder.Path();
  options.windowModeOverride = 1;
  int exitCode = -1;
  ASSERT_TRUE(RunStartup(options, exitCode));
  for (const char* name : gone) EXPECT_FALSE(std::filesystem::exists(Host(name))) << name;
  // symlink_status looks at the link itself. A plain exists would follow it and report a link with
  // a deleted target as gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Host("link.tmp~"))));
  for (const char* name : kept) EXPECT_EQ(Get(name), "kept") << name;
  EXPECT_TRUE(std::filesystem::is_directory(Host("folder.tmp~")));
  EXPECT_EQ(outside.Get("victim.tmp~"), "outside the game folder");
}

TEST_F(StartupTest, MissingStartScenarioEndsBeforeTheWindow) {
  StartupOptions options;
  options.gameFolder = mFolder.Path();
  // A value the start does not use, so the 0 below must have been written by RunStartup.
  int exitCode = -1;
  EXPECT_FALSE(RunStartup(options, exitCode));
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(mPlatform.messageBoxes.Shown().size(), 1u);
  EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].textSjis, u8"startシナリオがありません"_sj);
  EXPECT_EQ(mPlatform.window.Title(), "");
  EXPECT_FALSE(DisplayExists());
}

// The switch is accepted in any of the spellings tried here but must end where the word ends, so
// "/sweepx" is refused. An unusable id still counts as the sweeper command, with id 0. 4294967297
// is 2 to the power of 32 plus 1 and would become process 1 if it were cut to 32 bits.
TEST_F(StartupTest, SweeperSwitchInCapitalsSweepsWithoutAWindow) {
  Put("start.st1", Scrambled("//x\n"));
  Put("av_deco12", "x");
  int pid = 0;
  EXPECT_TRUE(IsSweeperCommandLine("/Sweep 77", pid));
  EXPECT_EQ(pid, 77);
  EXPECT_FALSE(IsSweeperCommandLine("/sweepx 1", pid));
  // The quit path writes the id right-aligned in ten places; an id out of range names nothing.
  struct Case {
    const char* commandLine;
    int pid;
  } cases[] = {
      {"/sweep       1234", 1234},
      {"/sweep 4294967297", 0},
      {"/sweep 99999999999999999999", 0},
      {"/sweep abc", 0},
  };
  for (const Case& c : cases) {
    // Differs from the expected ids, so an id left unwritten fails.
    pid = -1;
    EXPECT_TRUE(IsSweeperCommandLine(c.commandLine, pid)) << c.commandLine;
    EXPECT_EQ(pid, c.pid) << c.commandLine;
  }
  StartupOptions options;
  options.gameFolder = mFolder.Path();
  options.commandLine = "/SWEEP 999999999";  // no such process: no wait
  int exitCode = -1;
  EXPECT_FALSE(RunStartup(options, exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(Exists("av_deco12"));
  EXPECT_FALSE(DisplayExists());
  EXPECT_EQ(g.en_code, 0);  // nothing after the switch test ran
}

// Wave-out devices counted, none opened.
class CountedWaveOut : public platform::WaveOut {
 public:
  explicit CountedWaveOut(int count) : mCount(count) {}
  int DeviceCount() override { return mCount; }
  std::unique_ptr<platform::WaveOutDevice> Open(const platform::WaveFormat&,
                                                platform::WaveOutCallback, void*,
                                                platform::WaveOutResult*) override {
    // No device is handed out for any format, and the starts in the test below must succeed all
    // the same.
    return nullptr;
  }

 private:
  int mCount;
};

// Fewer than two wave devices leave the notice pending, and that includes none at all. The chunk
// key suppresses it even with one device.
TEST_F(StartupTest, OneWaveChannelIsNoticedUnlessTheSettingsSayChunk) {
  const struct {
    int devices;
    const char* settings;
    int pending;
  } cases[] = {
      {1, u8"＃注意オフ\n"_sj, 1},
      {0, u8"＃注意オフ\n"_sj, 1},
      {1, u8"＃注意オフ\n＃チャンク\n"_sj, 0},
      {2, u8"＃注意オフ\n"_sj, 0},
  };
  platform::WaveOut* saved = platform::Plat().waveOut;
  for (const auto& c : cases) {
    // The cases share one fixture, so the files' settings and the state of the previous start have
    // to go first.
    ResetAll();
    CountedWaveOut waveOut(c.devices);
    // The platform keeps just a pointer to this local object, so it has to be replaced before the
    // loop body ends.
    platform::Plat().waveOut = &waveOut;
    Put("start.st1", Scrambled("//x\n"));
    Put("tumu.ini", c.settings);
    StartupOptions options;
    options.gameFolder = mFolder.Path();
    options.windowModeOverride = 1;
    int exitCode = -1;
    ASSERT_TRUE(RunStartup(options, exitCode));
    EXPECT_EQ(g.WaveChannelNoticePending, c.pending) << c.devices << " " << c.settings;
    ShutdownRelease();
    // After the release, so that shutting down still sees the devices it started with.
    platform::Plat().waveOut = saved;
  }
}

// 16 bits pass silently. Another depth returns 0 and the box begins with the number that was
// passed in.
TEST_F(StartupTest, DepthCheckNamesTheDepthFound) {
  EXPECT_EQ(CheckDepth(16), 1);
  EXPECT_TRUE(mPlatform.messageBoxes.Shown().empty());
  EXPECT_EQ(CheckDepth(32), 0);
  ASSERT_EQ(mPlatform.messageBoxes.Shown().size(), 1u);
  EXPECT_EQ(mPlatform.messageBoxes.Shown()[0].textSjis.rfind(u8"現在の画面は 32ビットです\n"_sj, 0),
            0u);
}

// The second call finds nothing left to release and must cope with that. BackBuffer has to keep
// returning a surface that can be drawn on, and Present must not reach the window.
TEST_F(StartupTest, ShutdownReleaseTwiceLeavesAScratchBackBuffer) {
  OpenDisplay();
  ShutdownRelease();
  ShutdownRelease();
  EXPECT_FALSE(DisplayExists());
  BackBuffer().FillAll(RgbToPixel(255, 0, 0));  // late drawing is harmless and not shown
  Present();
  EXPECT_EQ(mPlatform.window.PresentCount(), 0);
}

}  // namespace
}  // namespace tsumugi::test
