// Test fixture of the scenario tests: recording fakes of the platform services, a fresh engine
// state, and a temporary game folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tsumugi::test {

/// One error page as its observer saw it.
struct ShownPage {
  int lineNumber;
  std::string fileName;
  std::string message;
  std::string secondText;
};

/// One text drawn by the fake renderer.
struct DrawnText {
  int x;
  int y;
  std::string text;
  platform::TextStyle style;
  const platform::Font* font;
};

/// A renderer that draws nothing and records every text.
class RecordingTextRenderer : public platform::TextRenderer {
 public:
  std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest&) override;
  const platform::Font* DefaultFont() override { return &mDefault; }
  void TextOut(platform::Surface&, int x, int y, std::string_view sjis, const platform::Font* font,
               const platform::TextStyle& style) override {
    drawn.push_back({x, y, std::string(sjis), style, font});
  }
  platform::TextSize TextExtent(std::string_view sjis, const platform::Font*) override {
    return {static_cast<int>(sjis.size()) * 8, 16};
  }
  bool AddFontFile(const std::string&) override { return true; }
  void RemoveAddedFonts() override {}

  std::vector<DrawnText> drawn;

 private:
  platform::Font mDefault;
};

/// A window that counts frames, beeps and its destruction.
class RecordingWindow : public platform::Window {
 public:
  bool Create(std::string_view, const platform::WindowOptions&) override { return true; }
  bool PollMessage(platform::WindowMessage&) override { return false; }
  void PostMessage(const platform::WindowMessage&) override {}
  void Present(const platform::Surface&) override { ++presents; }
  void SetCursorVisible(bool) override {}
  bool MouseInsideWindow() override { return true; }
  void Destroy() override { destroyed = true; }
  bool Destroyed() const override { return destroyed; }
  void Beep() override { ++beeps; }
  const platform::Surface* LastPresented() const override { return nullptr; }

  int presents = 0;
  int beeps = 0;
  bool destroyed = false;
};

/// Records sleeps and message boxes into the fixture's event log.
class RecordingClock : public platform::Clock {
 public:
  explicit RecordingClock(std::vector<std::string>& events) : mEvents(events) {}
  uint32_t Ticks() override { return mNow; }
  void Sleep(uint32_t ms) override {
    mNow += ms;
    mEvents.push_back("sleep " + std::to_string(ms));
  }

 private:
  std::vector<std::string>& mEvents;
  uint32_t mNow = 1000;
};

class RecordingMessageBoxes : public platform::MessageBoxes {
 public:
  platform::MessageAnswer Show(std::string_view caption, std::string_view text,
                               platform::MessageButtons) override {
    shown.push_back({std::string(caption), std::string(text)});
    return platform::MessageAnswer::kOk;
  }
  struct Box {
    std::string caption;
    std::string text;
  };
  std::vector<Box> shown;
};

/// Fresh engine state and scenario tables, fakes installed in Plat(), pages recorded.
class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Creates an empty temporary game folder and makes it the game folder.
  void MakeGameFolder();
  /// Writes a file of the game folder with exactly these bytes.
  void WriteGameFile(const std::string& name, const std::string& bytes);
  /// Puts lines into the line table as a loaded file would (two empty lines after them).
  void SetLines(const std::vector<std::string>& lines);

  /// Pages shown so far, and pages and sleeps in order ("page MESSAGE", "sleep MS").
  static std::vector<ShownPage> pages;
  static std::vector<std::string> events;

  RecordingTextRenderer text;
  RecordingWindow window;
  RecordingClock clock{events};
  RecordingMessageBoxes boxes;
  std::string gameFolder;

 private:
  platform::Platform mSaved;
  std::string mSavedCwd;
};

}  // namespace tsumugi::test
