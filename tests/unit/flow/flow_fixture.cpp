// The control-flow tests' fixture.
#include "flow_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/display.h"
#include "platform/files.h"
#include "scenario/error_report.h"
#include "scenario/interpreter.h"
#include "scenario/loader.h"
#include "scenario/scenario_text.h"
#include "scenario/stack.h"
#include "state/engine_state.h"
#include "vars/variable_store.h"

namespace tsumugi::test {

std::vector<Page> FlowTest::pages;

void CountingWindow::Present(const platform::Surface&) {
  ++presents;
  if (clockNow != nullptr) *clockNow += msPerFrame;
}

void FlowTest::SetUp() {
  ResetEngineState();
  ResetScenarioStack();
  ClearScenarioText();
  ClearVariables();
  pages.clear();
  mSaved = platform::Plat();
  platform::Plat().text = &text;
  platform::Plat().window = &window;
  platform::Plat().clock = &clock;
  platform::Plat().headless = true;
  window.clockNow = &clock.now;
  SetErrorPageObserver([](int line, const char* file, const char* message, const char* second) {
    pages.push_back({line, file, message, second});
  });
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) != nullptr) mSavedCwd = cwd;
  char pattern[] = "/tmp/tsumugi_flow_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  gameFolder = pattern;
  ASSERT_TRUE(platform::SetGameFolder(gameFolder));
  // Plain scenario files named with ".txt"; level 0 is the start scenario.
  std::snprintf(g.tx_kaku, sizeof g.tx_kaku, "%s", ".txt");
  SetScenarioName(0, "start.txt");
}

void FlowTest::TearDown() {
  SetErrorPageObserver(nullptr);
  platform::Plat() = mSaved;
  if (!mSavedCwd.empty() && chdir(mSavedCwd.c_str()) != 0) ADD_FAILURE() << "chdir back failed";
  std::error_code ec;
  std::filesystem::remove_all(gameFolder, ec);
}

void FlowTest::SetLines(const std::vector<std::string>& lines) {
  ClearScenarioText();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i].c_str());
  }
  g.LineCount = static_cast<int>(lines.size()) + 2;
  NormalizeLines();
}

void FlowTest::WriteScenario(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  std::ofstream out(std::filesystem::path(gameFolder) / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  platform::InvalidateListingCache();
}

void FlowTest::DeclareNumber(const char* name, int value) {
  ASSERT_TRUE(AppendNumericVariable(name));
  SetNumericValue(FindNumericVariable(name), value);
}

void FlowTest::DeclareString(const char* name, const char* value) {
  ASSERT_TRUE(AppendStringVariable(name));
  SetStringValue(FindStringVariable(name), value);
}

int FlowTest::NumberValue(const char* name) { return NumericValue(FindNumericVariable(name)); }

int FlowTest::RunUntilWait(int maxLines) {
  int run = 0;
  while (run < maxLines && g.clk_mati == 0 && g.ErrorShowing == 0 && g.Jikan_Mati_s == 0 &&
         g.cle_iti_f == 0 && g.CurrentLine < g.LineCount) {
    ExecuteLine();
    g.CurrentLine += 1;
    ++run;
  }
  return run;
}

std::vector<std::string> FlowTest::Messages() const {
  std::vector<std::string> out;
  for (const Page& p : pages) out.push_back(p.message);
  return out;
}

}  // namespace tsumugi::test
