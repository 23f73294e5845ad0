// The start-up sequence, steps in their fixed order. Steps whose subsystem is not here yet
// (the choice bar, map reset) keep their place as a comment.
#include "host/startup.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "assets/sweeper.h"
#include "audio/mp3_playback.h"
#include "base/asset_files.h"
#include "base/dialogue_frame.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/pixels.h"
#include "base/random.h"
#include "base/stack.h"
#include "base/variable_store.h"
#include "choice/choice_window.h"
#include "host/display.h"
#include "host/engine_lifecycle.h"
#include "host/settings.h"
#include "host/startup_checks.h"
#include "map/map_pictures.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/sjis_literal.h"
#include "save/system_screen.h"
#include "save/variable_save.h"
#include "state/engine_state.h"
#include "text/font_folder.h"

namespace tsumugi {

namespace {

template <size_t N>
void SetText(char (&buffer)[N], const char* text) {
  std::snprintf(buffer, N, "%s", text);
}

// Step 1: the folder every relative game file name refers to.
bool EnterGameFolder(const StartupOptions& options, bool sweeper) {
  std::string folder = options.gameFolder;
  if (folder.empty()) {
    folder = sweeper ? platform::CurrentFolder() : platform::ExecutableFolder();
  }
  if (platform::SetGameFolder(folder)) return true;
  std::fprintf(stderr, "tsumugi: cannot use the game folder %s\n", folder.c_str());
  return false;
}

// Step 14: the window and the display for the mode.
bool CreateWindowAndDisplay() {
  if (CreateMainWindow() == 0) {
    // As with a window class that cannot be registered, nothing is shown to the player.
    std::fprintf(stderr, "tsumugi: the window cannot be created\n");
    return false;
  }
  if (CreateDisplay() == 0) {
    DisplayFailure();
    return false;
  }
  if (g.WindowMode == 1 && CheckDesktopDepth() == 0) return false;
  return true;
}

}  // namespace

bool IsSweeperCommandLine(std::string_view commandLine, int& pid) {
  constexpr std::string_view kSwitch = "/sweep ";
  if (commandLine.size() < kSwitch.size()) return false;
  for (size_t i = 0; i < kSwitch.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(commandLine[i])) != kSwitch[i]) return false;
  }
  // The rest converts as atoi would: leading blanks, then digits; anything else gives 0. A
  // number beyond the range of a process id also gives 0 rather than a wrapped value, which
  // could name some unrelated process that the sweeper would wait for.
  std::string rest(commandLine.substr(kSwitch.size()));
  errno = 0;
  const long long value = std::strtoll(rest.c_str(), nullptr, 10);
  pid = errno == ERANGE || value < INT_MIN || value > INT_MAX ? 0 : static_cast<int>(value);
  return true;
}

bool RunStartup(const StartupOptions& options, int& exitCode) {
  exitCode = 0;
  int sweepPid = 0;
  const bool sweeper = IsSweeperCommandLine(options.commandLine, sweepPid);

  // 1. The game folder becomes the current folder.
  if (!EnterGameFolder(options, sweeper)) return false;
  // 2. The folder must not lie too deep; this also records g.GameFolder.
  if (CheckFolderDepth() == 0) return false;
  // 3. The sweeper runs alone and shows no window.
  if (sweeper) {
    exitCode = SweepTemporaries(sweepPid);
    return false;
  }
  // 4. Variables.
  ClearVariables();
  // 5. The random generator, seeded with the time in seconds.
  SeedRandomAtStart();
  // 6. The scenario stack starts at level 0.
  g.StackLevel = 0;
  ScenarioStack[0].returnLine = 0;
  // 7. "start.st1" must exist; it turns on the scrambled extensions.
  if (FindStartScenario() == 0) return false;
  // 8. A writable disk with room for saves.
  if (CheckGameDisk() != 0) return false;
  //    A run killed while it wrote a file leaves the file's working copy, and a killed scrambled
  //    save its plain text in the staging file; neither may linger until the next save.
  const std::string stagingNames[] = {kSaveStagingName, kLoadStagingName};
  platform::DeleteLeftoverWorkingFiles(stagingNames, std::size(stagingNames));
  //    A slot save cut short leaves its half-swapped folders in the save folder.
  RecoverSlotCopies();
  // 9. Settings, then the window-mode question (the command line may already have decided).
  if (FileExists("tumu.ini") == 2) ReadSettings();
  if (options.windowModeOverride == 0 || options.windowModeOverride == 1) {
    g.WindowMode = options.windowModeOverride;
  }
  if (g.WindowMode == 2) AskWindowMode();
  // 10. The notice about the display layer.
  if (g.NoticeOffKey != 1) ShowDirectXNotice();
  // 11. The MP3 playback question.
  if (g.Mp3ChoiceKey == 1) AskMp3Mode();
  // 12. With fewer than 2 wave-out devices, MP3 music and wave sounds may not sound together;
  //     the first ＃ＭＰ３ says so unless the settings have ＃チャンク.
  if (platform::Plat().waveOut->DeviceCount() < 2 && g.ChunkKey == 0) {
    g.WaveChannelNoticePending = 1;
  }
  // 13. The fonts of the font folder.
  RegisterFontFolder();
  // 14. Window and display.
  if (!CreateWindowAndDisplay()) return false;
  // 15. Default face names.
  SetText(g.Font_name, u8"ＭＳ Ｐゴシック"_sj);
  SetText(g.Font_name_sen, u8"ＭＳ ゴシック"_sj);
  SetText(g.Font_name_henSu, u8"ＭＳ ゴシック"_sj);
  SetText(g.Font_name_type, u8"ＭＳ Ｐゴシック"_sj);
  // 16. The MP3 stream player writes into the wave-out sink.
  ConnectMp3Player();
  // 17. Save files are stored scrambled in a scrambled game with the ＃セーブ key.
  if (g.SaveKey == 1 && g.en_code == 1) g.SaveFilesScrambled = 1;
  // 18. The 26 layer surfaces.
  if (!CreateLayerSurfaces()) {
    DisplayFailure();
    return false;
  }
  // 19. Their colour keys, from the mask colour.
  ApplyColorKeys(MaskColor().r, MaskColor().g, MaskColor().b);
  // 20. The default dialogue frame, the red choice highlight bar; the person layer starts
  //     white.
  DrawDefaultFrame();
  DrawDefaultChoiceBar();
  ClearToWhite(Layer(LayerSurface::CharData));
  //     The subsystems that meet through hooks are connected.
  ConnectSubsystems();
  // 21. The start scenario; a failure has already been reported on the error page.
  LoadScenario(ScenarioStack[0].name);
  // 22. Execution starts at line 0.
  g.CurrentLine = 0;
  // 23. The arrow cursor is the window's own.
  // 24. Map mode: no characters, no map.
  ReleaseMapCharacters();
  // 25. The main loop follows.
  return true;
}

}  // namespace tsumugi
