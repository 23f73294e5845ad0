// Test fixture of the engine tests: a temporary game folder, the headless services, a fresh
// engine state, scenario stack, line table and variable store, and a record of the error pages
// shown. Subsystem fixtures build on it with their own fakes and helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/error_report.h"
#include "base/loader.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/variable_store.h"
#include "dispatch/interpreter.h"
#include "state/engine_state.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

/// One error page as its observer saw it (texts in Shift-JIS).
struct Page {
  int lineNumber;
  std::string fileName;
  std::string message;
  std::string secondText;
};

class HeadlessTest : public TempGameFolder {
 public:
  /// The pages shown since SetUp.
  static std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
  }
  /// The first texts of the pages shown so far.
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const Page& p : Pages()) out.push_back(p.message);
    return out;
  }

 protected:
  /// services: what SetUp installs into Plat() (HeadlessPlatform::Service bits); a subsystem
  /// fixture installs its own fakes for the rest.
  explicit HeadlessTest(unsigned services = HeadlessPlatform::kAll) : TempGameFolder(services) {}

  void SetUp() override {
    TempGameFolder::SetUp();
    Pages().clear();
    SetErrorPageObserver(&RecordPage);
  }
  void TearDown() override {
    SetErrorPageObserver(nullptr);
    TempGameFolder::TearDown();
  }

  /// The error page observer SetUp installs.
  static void RecordPage(int lineNumber, const char* fileName, const char* message,
                         const char* secondText) {
    Pages().push_back({lineNumber, fileName, message, secondText});
  }

  /// Puts lines into the line table from slot 0 (two empty lines after them, as a loaded file
  /// has); g.CurrentLine is left as it is.
  static void SetLines(const std::vector<std::string>& lines) {
    ClearScenarioText();
    for (size_t i = 0; i < lines.size(); ++i) {
      std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i].c_str());
    }
    g.LineCount = static_cast<int>(lines.size()) + 2;
  }

  /// Runs the lines from line 0 as the frame tick would, each error page dismissed at once;
  /// with stop, the run also ends after a line for which stop() is true (a wait that line
  /// started). Returns the line the run stopped at.
  static int RunLines(const std::vector<std::string>& lines, bool (*stop)() = nullptr) {
    SetLines(lines);
    g.CurrentLine = 0;
    while (g.CurrentLine < static_cast<int>(lines.size())) {
      ExecuteLine();
      g.ErrorShowing = 0;
      g.CurrentLine += 1;
      if (stop != nullptr && stop()) break;
    }
    return g.CurrentLine;
  }

  /// Declares a numeric variable with a value.
  static void DeclareNumber(const char* name, int value) {
    ASSERT_TRUE(AppendNumericVariable(name));
    SetNumericValue(FindNumericVariable(name), value);
  }
  /// Declares a string variable with a value.
  static void DeclareString(const char* name, const char* value) {
    ASSERT_TRUE(AppendStringVariable(name));
    SetStringValue(FindStringVariable(name), value);
  }
  /// The value of a declared numeric variable.
  static int NumberValue(const char* name) {
    const int i = FindNumericVariable(name);
    EXPECT_GE(i, 0) << name;
    return NumericValue(i);
  }
};

}  // namespace tsumugi::test
