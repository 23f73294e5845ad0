// The control-flow tests' fixture.
#include "flow_fixture.h"

#include <cstdio>

#include "base/loader.h"
#include "base/stack.h"
#include "dispatch/interpreter.h"
#include "platform/platform.h"
#include "state/engine_state.h"

namespace tsumugi::test {

// Gives the control-flow tests a window, a clock and an execution loop that run without a real
// display or real time. SetUp installs the fakes after the base set-up and ties the window to the
// clock, so presenting frames can move time forward.
void FrameTimedWindow::Present(const platform::Surface& frame) {
  NullWindow::Present(frame);
  if (clockNow != nullptr) *clockNow += msPerFrame;
}

void FlowTest::SetUp() {
  HeadlessTest::SetUp();
  platform::Plat().window = &mWindow;
  platform::Plat().clock = &mClock;
  mWindow.clockNow = &mClock.now;
  // Plain scenario files named with ".txt"; level 0 is the start scenario.
  std::snprintf(g.tx_kaku, sizeof g.tx_kaku, "%s", ".txt");
  SetScenarioName(0, "start.txt");
}

void FlowTest::SetLines(const std::vector<std::string>& lines) {
  HeadlessTest::SetLines(lines);
  NormalizeLines();
}

void FlowTest::WriteScenario(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  Put(name, bytes);
}

int FlowTest::RunUntilWait(int maxLines) {
  int run = 0;
  while (run < maxLines && g.clk_mati == 0 && g.ErrorShowing == 0 && g.Jikan_Mati_s == 0 &&
         g.cle_iti_f == 0 && g.CurrentLine < g.LineCount) {
    ExecuteLine();
    // The advance also follows a jump, so a command that jumps must leave CurrentLine one line
    // before the next to run.
    g.CurrentLine += 1;
    ++run;
  }
  return run;
}

}  // namespace tsumugi::test
