// The player program. Everything the command line names is resolved and checked before start-up
// changes the current folder, so a bad script ends the run before the game starts.
#include "app/app.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/error_log.h"
#include "app/frame_log.h"
#include "app/notice_log.h"
#include "app/options.h"
#include "app/platform_setup.h"
#include "app/script.h"
#include "app/script_driver.h"
#include "app/test_hooks.h"
#include "app/text_log.h"
#include "audio/mp3_playback.h"
#include "base/quit.h"
#include "host/display.h"
#include "host/main_loop.h"
#include "host/startup.h"

namespace tsumugi {

namespace {

constexpr int kBadCommandLine = 2;

}  // namespace

int RunPlayer(int argc, const char* const* argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "tsumugi: %s\n%s", error.c_str(), UsageText());
    return kBadCommandLine;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tsumugi %s\n", TSUMUGI_VERSION);
    return 0;
  }

  std::error_code fsError;
  const std::string startFolder = std::filesystem::current_path(fsError).string();
  std::vector<ScriptCommand> commands;
  if (!options.scriptPath.empty() &&
      !LoadScript(options.scriptPath, startFolder, commands, error)) {
    std::fprintf(stderr, "tsumugi: %s: %s\n", options.scriptPath.c_str(), error.c_str());
    return kBadCommandLine;
  }
  if (!options.errorLogPath.empty() && !OpenErrorLog(options.errorLogPath, error)) {
    std::fprintf(stderr, "tsumugi: %s\n", error.c_str());
    return kBadCommandLine;
  }

  if (!options.textLogPath.empty() && !OpenTextLog(options.textLogPath, error)) {
    std::fprintf(stderr, "tsumugi: %s\n", error.c_str());
    CloseErrorLog();
    return kBadCommandLine;
  }
  if (!options.frameLogPath.empty() && !OpenFrameLog(options.frameLogPath, error)) {
    std::fprintf(stderr, "tsumugi: %s\n", error.c_str());
    CloseTextLog();
    CloseErrorLog();
    return kBadCommandLine;
  }

  std::unique_ptr<PlatformServices> services = PlatformServices::Install(options);
  if (!services) {
    CloseTextLog();
    CloseErrorLog();
    CloseFrameLog();
    return 1;
  }
  SetDisplayOptions(DisplayOptions{options.scale});
  // Where the sound is rendered on the clock instead of a device, the output alone paces the
  // MP3 decoding thread; its rest after each refill would only slow the run down.
  if (options.headless || !options.audioCapture.empty()) Mp3Player().SetRefillPause(0);

  if (!options.noticeLogPath.empty() && !OpenNoticeLog(options.noticeLogPath, error)) {
    std::fprintf(stderr, "tsumugi: %s\n", error.c_str());
    CloseTextLog();
    CloseErrorLog();
    CloseFrameLog();
    return kBadCommandLine;
  }
  // The notice log closes on every way out below.
  struct NoticeLogCloser {
    ~NoticeLogCloser() { CloseNoticeLog(); }
  } noticeLogCloser;
  ApplyTestHooks();

  StartupOptions startup;
  startup.gameFolder = options.gameFolder;
  startup.commandLine = options.commandLine;
  startup.windowModeOverride = options.windowModeOverride;
  // From here on the quit path may start the sweeper (this is the player, not a test).
  EnableSweeperStart(!options.sweeper);
  int exitCode = 0;
  if (!RunStartup(startup, exitCode)) {
    ShutdownRelease();
    CloseTextLog();
    CloseErrorLog();
    CloseFrameLog();
    return exitCode;
  }

  // Headless runs and runs with a script end when the script is done; a window run without a
  // script needs the driver only for --max-ticks and the frame log.
  std::optional<ScriptDriver> driver;
  const bool scripted = options.headless || !options.scriptPath.empty();
  if (scripted || options.maxTicks > 0 || FrameLogOpen()) {
    driver.emplace(std::move(commands), scripted, options.maxTicks);
  }
  exitCode = RunMainLoop(driver ? &*driver : nullptr);
  CloseTextLog();
  CloseErrorLog();
  CloseFrameLog();
  return exitCode;
}

}  // namespace tsumugi
