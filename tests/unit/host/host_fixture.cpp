// The host tests' fixture.
#include "host_fixture.h"

#include "base/loader.h"
#include "host/display.h"
#include "state/engine_state.h"

namespace tsumugi::test {

void HostTest::TearDown() {
  // The display goes while its window is still installed.
  ShutdownRelease();
  HeadlessTest::TearDown();
}

void HostTest::LoadText(const std::string& name, const std::string& text) {
  Put(name, text);
  g.en_code = 0;
  ASSERT_EQ(LoadScenario(name.c_str()), 1);
}

void HostTest::OpenDisplay() {
  g.WindowMode = 1;
  ASSERT_EQ(CreateMainWindow(), 1);
  ASSERT_EQ(CreateDisplay(), 1);
}

}  // namespace tsumugi::test
