// Fixture of the control-flow tests: fakes of the platform services that record pages and
// frames, a fresh engine state, scenario tables and variables, and a temporary game folder
// holding plain scenario files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tsumugi::test {

/// One error page as the observer saw it.
struct Page {
  int lineNumber;
  std::string fileName;
  std::string message;
  std::string secondText;
};

/// A renderer that draws nothing.
class SilentTextRenderer : public platform::TextRenderer {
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

/// A window that counts presented frames; each frame advances the fake clock by msPerFrame.
class CountingWindow : public platform::Window {
 public:
  bool Create(std::string_view, const platform::WindowOptions&) override { return true; }
  bool PollMessage(platform::WindowMessage&) override { return false; }
  void PostMessage(const platform::WindowMessage&) override {}
  void Present(const platform::Surface&) override;
  void SetCursorVisible(bool) override {}
  bool MouseInsideWindow() override { return true; }
  void Destroy() override {}
  bool Destroyed() const override { return false; }
  void Beep() override {}
  const platform::Surface* LastPresented() const override { return nullptr; }

  int presents = 0;
  uint32_t msPerFrame = 0;
  uint32_t* clockNow = nullptr;
};

/// A clock the test sets by hand.
class ManualClock : public platform::Clock {
 public:
  uint32_t Ticks() override { return now; }
  void Sleep(uint32_t ms) override { now += ms; }
  uint32_t now = 5000;
};

/// Fresh state, fakes installed, pages recorded, a temporary game folder.
class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Puts lines into the line table as a loaded file would (two empty lines after them).
  void SetLines(const std::vector<std::string>& lines);
  /// Writes a plain scenario file (lines joined by LF, a final LF) into the game folder.
  void WriteScenario(const std::string& name, const std::vector<std::string>& lines);
  /// Declares a numeric variable with a value.
  void DeclareNumber(const char* name, int value);
  /// Declares a string variable with a value.
  void DeclareString(const char* name, const char* value);
  /// The value of a declared numeric variable.
  int NumberValue(const char* name);

  /// Runs lines as the frame tick does (execute, then advance) until a wait or an error page
  /// stops it, the file runs out, or maxLines lines have run. Returns the lines run.
  int RunUntilWait(int maxLines = 1000);

  /// The messages of the pages shown so far.
  std::vector<std::string> Messages() const;

  static std::vector<Page> pages;

  SilentTextRenderer text;
  CountingWindow window;
  ManualClock clock;
  std::string gameFolder;

 private:
  platform::Platform mSaved;
  std::string mSavedCwd;
};

}  // namespace tsumugi::test
