// The host tests' fixture.
#include "host_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "host/display.h"
#include "platform/files.h"
#include "scenario/error_report.h"
#include "scenario/loader.h"
#include "scenario/stack.h"
#include "state/engine_state.h"

namespace tsumugi::test {

namespace {

void RecordPage(int lineNumber, const char* fileName, const char* message, const char* secondText) {
  HostTest::Pages().push_back({lineNumber, fileName, message, secondText});
}

}  // namespace

std::vector<Page>& HostTest::Pages() {
  static std::vector<Page> pages;
  return pages;
}

void HostTest::SetUp() {
  char pattern[] = "/tmp/tsumugi_host_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  mFolder = pattern;
  ASSERT_TRUE(platform::SetGameFolder(mFolder));
  ResetEngineState();
  ResetScenarioStack();
  platform::Platform& plat = platform::Plat();
  plat.window = &mWindow;
  plat.clock = &mClock;
  plat.messageBoxes = &mBoxes;
  plat.text = &mText;
  plat.headless = true;
  Pages().clear();
  SetErrorPageObserver(&RecordPage);
}

void HostTest::TearDown() {
  SetErrorPageObserver(nullptr);
  ShutdownRelease();
  platform::Plat() = platform::Platform{};
  std::filesystem::remove_all(mFolder);
}

void HostTest::Put(const std::string& name, const std::string& bytes) const {
  std::ofstream(mFolder + "/" + name, std::ios::binary) << bytes;
  platform::InvalidateListingCache();
}

bool HostTest::Exists(const std::string& name) const {
  return std::filesystem::exists(mFolder + "/" + name);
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
