// The scenario tests' fixture.
#include "scenario_fixture.h"

#include "base/error_report.h"
#include "platform/platform.h"

namespace tsumugi::test {

std::vector<std::string> ScenarioTest::events;

void ScenarioTest::SetUp() {
  HeadlessTest::SetUp();
  events.clear();
  platform::Plat().text = &text;
  platform::Plat().clock = &clock;
  SetErrorPageObserver([](int line, const char* file, const char* message, const char* second) {
    RecordPage(line, file, message, second);
    events.push_back(std::string("page ") + message);
  });
}

}  // namespace tsumugi::test
