// Fixture of the variable tests: a fresh engine state, variable store and line table, a text
// renderer that draws nothing so that error pages reach the observer, and the pages recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "scenario/error_report.h"
#include "scenario/loader.h"
#include "scenario/scenario_text.h"
#include "scenario/stack.h"
#include "state/engine_state.h"
#include "vars/variable_store.h"

namespace tsumugi::test {

/// One error page: its two texts.
struct ShownPage {
  std::string message;
  std::string secondText;
};

/// A renderer that draws nothing.
class QuietTextRenderer : public platform::TextRenderer {
 public:
  std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest&) override {
    return std::make_unique<platform::Font>();
  }
  const platform::Font* DefaultFont() override { return &mDefault; }
  void TextOut(platform::Surface&, int, int, std::string_view, const platform::Font*,
               const platform::TextStyle&) override {}
  platform::TextSize TextExtent(std::string_view sjis, const platform::Font*) override {
    return {static_cast<int>(sjis.size()) * 8, 16};
  }
  bool AddFontFile(const std::string&) override { return true; }
  void RemoveAddedFonts() override {}

 private:
  platform::Font mDefault;
};

class VarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    ClearVariables();
    ClearScenarioText();
    ResetScenarioStack();
    Pages().clear();
    mSaved = platform::Plat();
    platform::Plat().text = &mText;
    SetErrorPageObserver([](int, const char*, const char* message, const char* second) {
      Pages().push_back({message, second});
    });
  }
  void TearDown() override {
    SetErrorPageObserver(nullptr);
    platform::Plat() = mSaved;
  }

  static std::vector<ShownPage>& Pages() {
    static std::vector<ShownPage> pages;
    return pages;
  }
  /// The first texts of the pages shown so far.
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const ShownPage& p : Pages()) out.push_back(p.message);
    return out;
  }
  /// Forgets the pages shown and clears the waits an error page sets.
  static void ClearPages() {
    Pages().clear();
    g.ErrorShowing = 0;
    g.clk_mati = 0;
  }

  /// Puts lines into the line table from slot 0 and sets g.CurrentLine to 0.
  static void SetLines(const std::vector<std::string>& lines) {
    ClearScenarioText();
    for (size_t i = 0; i < lines.size(); ++i) {
      std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i].c_str());
    }
    g.LineCount = static_cast<int>(lines.size()) + 2;
    g.CurrentLine = 0;
  }

  static void Number(const char* name, int value) {
    ASSERT_TRUE(AppendNumericVariable(name));
    SetNumericValue(FindNumericVariable(name), value);
  }
  static void String(const char* name, const char* value) {
    ASSERT_TRUE(AppendStringVariable(name));
    SetStringValue(FindStringVariable(name), value);
  }
  static int ValueOf(const char* name) {
    const int i = FindNumericVariable(name);
    EXPECT_GE(i, 0) << name;
    return NumericValue(i);
  }

 private:
  QuietTextRenderer mText;
  platform::Platform mSaved;
};

}  // namespace tsumugi::test
