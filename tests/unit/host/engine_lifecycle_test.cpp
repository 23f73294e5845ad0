// The lifecycle: ResetAll leaves every piece of state as a fresh process has it, ReleaseAll
// lets go of what the engine holds and may run twice.
#include "host/engine_lifecycle.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/random.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/variable_store.h"
#include "host_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

int sObserved = 0;
void CountPage(int, const char*, const char*, const char*) { ++sObserved; }

using EngineLifecycleTest = HostTest;

TEST_F(EngineLifecycleTest, ResetAllLeavesEveryPieceAsAFreshProcessHasIt) {
  SeedRandom(1);
  const int firstRandom = NextRandom();

  // Dirty each piece.
  g.CurrentLine = 77;
  g.clk_mati = 1;
  SetLines({"line"});
  ScenarioStack[0].returnLine = 9;
  DeclareNumber("HP", 5);
  SeedRandom(4242);
  SetErrorPageObserver(&CountPage);

  ResetAll();

  EXPECT_EQ(g.CurrentLine, EngineState{}.CurrentLine);
  EXPECT_EQ(g.clk_mati, 0);
  EXPECT_STREQ(ScenarioLine(0), "");
  EXPECT_EQ(ScenarioStack[0].returnLine, 0);
  EXPECT_LT(FindNumericVariable("HP"), 0);
  EXPECT_EQ(NextRandom(), firstRandom);
  sObserved = 0;
  ErrorReport("m", "s");
  EXPECT_EQ(sObserved, 0);
  EXPECT_EQ(std::memcmp(g.WindowTitle, EngineState{}.WindowTitle, sizeof g.WindowTitle), 0);
}

TEST_F(EngineLifecycleTest, ReleaseAllReleasesTheBackBufferAndFontsAndMayRunTwice) {
  OpenDisplay();
  ASSERT_TRUE(DisplayExists());
  const int removals = mPlatform.text.removals;
  ReleaseAll();
  EXPECT_FALSE(DisplayExists());
  EXPECT_EQ(mPlatform.text.removals, removals + 1);
  ReleaseAll();
  EXPECT_FALSE(DisplayExists());
  // Drawing after the release lands on the scratch surface and harms nothing.
  BackBuffer().FillAll(0);
}

}  // namespace
}  // namespace tsumugi::test
