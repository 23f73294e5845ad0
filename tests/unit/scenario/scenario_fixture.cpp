// The scenario tests' fixture.
#include "scenario_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "scenario/error_report.h"
#include "scenario/loader.h"
#include "scenario/scenario_text.h"
#include "scenario/stack.h"
#include "state/engine_state.h"

namespace tsumugi::test {

std::vector<ShownPage> ScenarioTest::pages;
std::vector<std::string> ScenarioTest::events;

std::unique_ptr<platform::Font> RecordingTextRenderer::CreateFont(const platform::FontRequest&) {
  return std::make_unique<platform::Font>();
}

void ScenarioTest::SetUp() {
  ResetEngineState();
  ResetScenarioStack();
  ClearScenarioText();
  pages.clear();
  events.clear();
  mSaved = platform::Plat();
  platform::Plat().text = &text;
  platform::Plat().window = &window;
  platform::Plat().clock = &clock;
  platform::Plat().messageBoxes = &boxes;
  platform::Plat().headless = true;
  SetErrorPageObserver([](int line, const char* file, const char* message, const char* second) {
    pages.push_back({line, file, message, second});
    events.push_back(std::string("page ") + message);
  });
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) != nullptr) mSavedCwd = cwd;
}

void ScenarioTest::TearDown() {
  SetErrorPageObserver(nullptr);
  platform::Plat() = mSaved;
  if (!mSavedCwd.empty() && chdir(mSavedCwd.c_str()) != 0) ADD_FAILURE() << "chdir back failed";
  if (!gameFolder.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(gameFolder, ec);
  }
}

void ScenarioTest::MakeGameFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tsumugi_scenario_XXXXXX");
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  ASSERT_NE(mkdtemp(buffer.data()), nullptr);
  gameFolder = buffer.data();
  ASSERT_TRUE(platform::SetGameFolder(gameFolder));
}

void ScenarioTest::WriteGameFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(gameFolder) / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  platform::InvalidateListingCache();
}

void ScenarioTest::SetLines(const std::vector<std::string>& lines) {
  ClearScenarioText();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i].c_str());
  }
  g.LineCount = static_cast<int>(lines.size()) + 2;
}

}  // namespace tsumugi::test
