// Fixture of the control-flow tests: the shared headless fixture with a window that moves a
// hand-set clock on each presented frame, plain scenario files named ".txt", and running lines
// as the frame tick does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/null/null_window.h"
#include "support/headless_test.h"

namespace tsumugi::test {

/// The null window; each presented frame also advances the fake clock by msPerFrame.
class FrameTimedWindow : public platform::NullWindow {
 public:
  void Present(const platform::Surface& frame) override;

  uint32_t msPerFrame = 0;
  uint32_t* clockNow = nullptr;
};

/// A clock the test sets by hand.
class ManualClock : public platform::Clock {
 public:
  uint32_t Ticks() override { return now; }
  void Sleep(uint32_t ms) override { now += ms; }
  uint32_t Seconds() override { return now / 1000; }
  uint32_t now = 5000;
};

/// Fresh state, the fakes installed, pages recorded, a temporary game folder.
class FlowTest : public HeadlessTest {
 protected:
  FlowTest() : HeadlessTest(HeadlessPlatform::kText) {}

  void SetUp() override;

  /// Puts lines into the line table as a loaded file would (two empty lines after them).
  static void SetLines(const std::vector<std::string>& lines);
  /// Writes a plain scenario file (lines joined by LF, a final LF) into the game folder.
  void WriteScenario(const std::string& name, const std::vector<std::string>& lines);

  /// Runs lines as the frame tick does (execute, then advance) until a wait or an error page
  /// stops it, the file runs out, or maxLines lines have run. Returns the lines run.
  int RunUntilWait(int maxLines = 1000);

  FrameTimedWindow mWindow;
  ManualClock mClock;
};

}  // namespace tsumugi::test
