// The scenario tests' fixture.
#include "scenario_fixture.h"

#include "base/error_report.h"
#include "platform/platform.h"

namespace tsumugi::test {

// Connects the recording renderer, clock and page observer. The event list is static because the
// observer lambda captures nothing and so has no fixture object.
std::vector<std::string> ScenarioTest::sEvents;

void ScenarioTest::SetUp() {
  HeadlessTest::SetUp();
  // The static list outlives each test.
  sEvents.clear();
  platform::Plat().text = &mText;
  platform::Plat().clock = &mClock;
  SetErrorPageObserver([](int line, const char* file, const char* message, const char* second) {
    RecordPage(line, file, message, second);
    sEvents.push_back(std::string("page ") + message);
  });
}

}  // namespace tsumugi::test
