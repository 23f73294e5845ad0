// The quit path: everything that must happen before the window goes away.
#include "base/quit.h"

#include "audio/sound_channels.h"
#include "host/display.h"
#include "movie/movie_commands.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "scenario/all_off_command.h"
#include "typing/key_sounds.h"

namespace tsumugi {

namespace {

bool sSweeperEnabled = false;

void DeleteIfFile(const char* name) {
  if (platform::GameFileKind(name) == 2) platform::DeleteGameFile(name);
}

}  // namespace

void EnableSweeperStart(bool enabled) { sSweeperEnabled = enabled; }

void QuitProgram() {
  platform::Window* window = platform::Plat().window;
  // The quit path has already run when the window is gone; running it again would start a
  // second sweeper for nothing.
  if (window->Destroyed()) return;

  // 1. What ＃全音声オフ does: forget every loop, then stop all channels (which also deletes
  //    "MID_CPY").
  AllSoundsOff();
  StopAllSounds();
  // A playing movie's sound stops with the others.
  ReleaseMovie();

  // 2. The decoded copies the engine knows by name.
  DeleteIfFile("MP3_DECO");
  DeleteIfFile("jp_deco");

  // 3. The typing game's key sounds.
  ReleaseKeySounds();

  // 4. The sweeper waits for this process to end and then removes the movie temporaries.
  if (sSweeperEnabled) {
    platform::StartSweeperProcess(platform::ExecutablePath(), platform::CurrentProcessId());
  }

  // 5. The engine's fonts and the bitmaps of scrolls and transitions are deleted here once
  //    their subsystems exist.

  // 6. Surfaces and the added fonts.
  ShutdownRelease();

  // 7. The destroy message that follows posts the quit message.
  window->Destroy();
}

void QuitCommand() { QuitProgram(); }

}  // namespace tsumugi
