// The main loop: messages first, a frame tick whenever the queue is empty. Pacing comes from
// presenting frames; a tick that only waited (an error page on screen) idles until the next
// frame is due or a message arrives, so a waiting game uses little processor time.
#include "host/main_loop.h"

#include <string>

#include "host/display.h"
#include "host/window_proc.h"
#include "platform/platform.h"
#include "vars/variable_display.h"

namespace tsumugi {

int RunMainLoop(LoopDriver* driver) {
  platform::Platform& plat = platform::Plat();
  int exitCode = 0;
  for (;;) {
    platform::WindowMessage msg;
    if (plat.window->PollMessage(msg)) {
      // The text input box takes its keys and text before the window procedure sees them.
      if (plat.textInput->IsOpen() && plat.textInput->TakeMessage(msg)) {
        std::string typed;
        if (plat.textInput->TakeEntered(typed)) FinishTextInput(typed);
        continue;
      }
      if (msg.type == platform::MessageType::kQuit) {
        exitCode = msg.code;
        break;
      }
      WindowProc(msg);
      continue;
    }
    TickResult tick = FrameTick();
    plat.clock->OnFrameTick();
    if (driver != nullptr) driver->AfterTick(tick);
    if (tick.waited) plat.window->IdleUntilNextFrame();
  }
  ShutdownRelease();
  if (driver != nullptr && driver->ExitCodeOverride() >= 0) return driver->ExitCodeOverride();
  return exitCode;
}

}  // namespace tsumugi
