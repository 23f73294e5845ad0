// Test fixture of the host tests: the headless window, virtual clock and message boxes, a text
// renderer that draws nothing, a temporary game folder, and a record of the error pages shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/null/headless_message_boxes.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"

namespace tsumugi::test {

/// One error page as its observer saw it (texts in Shift-JIS).
struct Page {
  int lineNumber;
  std::string fileName;
  std::string message;
  std::string secondText;
};

/// A renderer that draws nothing; the error page only needs one to exist.
class SilentTextRenderer : public platform::TextRenderer {
 public:
  std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest&) override {
    return std::make_unique<platform::Font>();
  }
  const platform::Font* DefaultFont() override { return &mFont; }
  void TextOut(platform::Surface&, int, int, std::string_view, const platform::Font*,
               const platform::TextStyle&) override {}
  platform::TextSize TextExtent(std::string_view sjis, const platform::Font*) override {
    return {static_cast<int>(sjis.size()) * 8, 16};
  }
  bool AddFontFile(const std::string&) override { return true; }
  void RemoveAddedFonts() override { ++removals; }

  int removals = 0;

 private:
  platform::Font mFont;
};

class HostTest : public ::testing::Test {
 public:
  /// The pages shown since SetUp.
  static std::vector<Page>& Pages();

 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes a plain (unscrambled) game file.
  void Put(const std::string& name, const std::string& bytes) const;
  bool Exists(const std::string& name) const;
  /// Loads a plain scenario text as the current scenario (en_code 0).
  void LoadText(const std::string& name, const std::string& text);
  /// Creates the window and the back buffer as start-up does.
  void OpenDisplay();

  std::string mFolder;
  platform::NullWindow mWindow;
  platform::VirtualClock mClock{1};
  platform::HeadlessMessageBoxes mBoxes{true, nullptr};
  SilentTextRenderer mText;
};

}  // namespace tsumugi::test
