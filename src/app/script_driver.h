// The headless script driver: feeds the script's lines into the window procedure, one at each
// frame tick at which the engine waits, and ends the run.
#pragma once

#include <cstdint>
#include <vector>

#include "app/script.h"
#include "host/main_loop.h"

namespace tsumugi {

/// Drives a run from a parsed script.
class ScriptDriver : public LoopDriver {
 public:
  /// quitWhenDone: run the quit path at the first wait after the last line (headless runs, and
  /// every run with a script). maxTicks > 0: after that many frame ticks the run ends through
  /// the quit path with exit code 3.
  ScriptDriver(std::vector<ScriptCommand> commands, bool quitWhenDone, int64_t maxTicks);

  /// Takes the next line when the tick waited (and no wait MS is still running).
  void AfterTick(const TickResult& tick) override;
  /// 3 after --max-ticks ended the run, 2 after a shot or dump could not be written (the run
  /// ends through the quit path at that line), otherwise -1.
  int ExitCodeOverride() const override { return mExitOverride; }

  /// Frame ticks seen so far.
  int64_t Ticks() const { return mTicks; }
  /// Index of the next script line to run.
  size_t NextIndex() const { return mNext; }

 private:
  void Run(const ScriptCommand& cmd);
  void Quit();

  std::vector<ScriptCommand> mCommands;
  size_t mNext = 0;
  bool mQuitWhenDone;
  int64_t mMaxTicks;
  int64_t mTicks = 0;
  bool mWaiting = false;
  uint32_t mWaitUntil = 0;
  bool mQuitting = false;
  int mExitOverride = -1;
};

}  // namespace tsumugi
