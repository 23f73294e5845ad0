// The headless script driver. Input goes through the window's message queue, so the main loop
// hands it to the window procedure before the next tick, exactly like real input.
#include "app/script_driver.h"

#include <cstdio>

#include "app/frame_files.h"
#include "app/frame_log.h"
#include "base/quit.h"
#include "platform/jis_keyboard.h"
#include "platform/platform.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Exit code of a run that could not write a shot or dump its script asked for.
constexpr int kOutputFailed = 2;

void Post(platform::MessageType type, int x, int y, int key = 0) {
  platform::WindowMessage msg;
  msg.type = type;
  msg.x = x;
  msg.y = y;
  msg.key = key;
  platform::Plat().window->PostMessage(msg);
}

// The keys of a JIS keyboard that send the text's characters unshifted, one key-down each; a
// character no key sends unshifted is named on stderr and skipped.
void TypeKeys(const ScriptCommand& cmd) {
  std::string_view text = cmd.text;
  while (!text.empty()) {
    const std::string_view before = text;
    const int key = platform::JisKeyForText(text);
    if (key == 0) {
      const std::string_view character = before.substr(0, before.size() - text.size());
      std::fprintf(stderr, "tsumugi: script line %d: no key types \"%.*s\"\n", cmd.lineNumber,
                   static_cast<int>(character.size()), character.data());
      continue;
    }
    Post(platform::MessageType::kKeyDown, 0, 0, key);
  }
}

}  // namespace

ScriptDriver::ScriptDriver(std::vector<ScriptCommand> commands, bool quitWhenDone, int64_t maxTicks)
    : mCommands(std::move(commands)), mQuitWhenDone(quitWhenDone), mMaxTicks(maxTicks) {}

void ScriptDriver::Quit() {
  mQuitting = true;
  QuitProgram();
}

void ScriptDriver::AfterTick(const TickResult& tick) {
  ++mTicks;
  // A waiting tick composed its frame unless an error page holds the screen.
  if (tick.waited && g.ErrorShowing == 0) LogFrame();
  // Once the quit path has run, the loop only has its destroy and quit messages left.
  if (mQuitting) return;
  if (mMaxTicks > 0 && mTicks >= mMaxTicks) {
    std::fprintf(stderr, "tsumugi: %lld frame ticks reached (--max-ticks)\n",
                 static_cast<long long>(mTicks));
    mExitOverride = 3;
    Quit();
    return;
  }
  if (!tick.waited) return;
  if (mWaiting) {
    const uint32_t now = platform::Plat().clock->Ticks();
    if (static_cast<int32_t>(now - mWaitUntil) < 0) return;
    mWaiting = false;
  }
  if (mNext >= mCommands.size()) {
    if (mQuitWhenDone) Quit();
    return;
  }
  Run(mCommands[mNext++]);
}

void ScriptDriver::Run(const ScriptCommand& cmd) {
  using platform::MessageType;
  switch (cmd.op) {
    case ScriptOp::kClick:
      Post(MessageType::kMouseMove, cmd.x, cmd.y);
      Post(MessageType::kLButtonDown, cmd.x, cmd.y);
      break;
    case ScriptOp::kRClick:
      Post(MessageType::kMouseMove, cmd.x, cmd.y);
      Post(MessageType::kRButtonDown, cmd.x, cmd.y);
      break;
    case ScriptOp::kMove:
      Post(MessageType::kMouseMove, cmd.x, cmd.y);
      break;
    case ScriptOp::kKey:
      Post(MessageType::kKeyDown, 0, 0, cmd.key);
      break;
    case ScriptOp::kType:
      if (g.tipinngu_F == 1) {
        TypeKeys(cmd);
        break;
      }
      if (!platform::Plat().textInput->IsOpen()) {
        std::fprintf(stderr, "tsumugi: script line %d: no text input box is open to type into\n",
                     cmd.lineNumber);
        break;
      }
      {
        platform::WindowMessage msg;
        msg.type = MessageType::kTextInput;
        msg.text = cmd.text;
        platform::Plat().window->PostMessage(msg);
      }
      break;
    case ScriptOp::kWait:
      mWaiting = true;
      mWaitUntil = platform::Plat().clock->Ticks() + cmd.ms;
      break;
    case ScriptOp::kShot:
    case ScriptOp::kDumpState:
    case ScriptOp::kDumpVars: {
      std::string error;
      const bool written = cmd.op == ScriptOp::kShot        ? WriteShot(cmd.path, error)
                           : cmd.op == ScriptOp::kDumpState ? DumpState(cmd.path, error)
                                                            : DumpVars(cmd.path, error);
      if (!written) {
        // A run whose results cannot be written has failed whatever it goes on to do.
        std::fprintf(stderr, "tsumugi: script line %d: %s\n", cmd.lineNumber, error.c_str());
        mExitOverride = kOutputFailed;
        Quit();
      }
      break;
    }
    case ScriptOp::kQuit:
      Quit();
      break;
  }
}

}  // namespace tsumugi
