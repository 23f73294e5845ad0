// Test fixture of the scenario tests: the shared headless fixture with a text renderer that
// records every text and a clock that logs its sleeps, together with the pages, in one event
// list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless_test.h"
#include "support/silent_text_renderer.h"

namespace tsumugi::test {

/// One text drawn by the fake renderer.
struct DrawnText {
  int x;
  int y;
  std::string text;
  platform::TextStyle style;
  const platform::Font* font;
};

/// A renderer that draws nothing and records every text.
class RecordingTextRenderer : public SilentTextRenderer {
 public:
  void TextOut(platform::Surface&, int x, int y, std::string_view sjis, const platform::Font* font,
               const platform::TextStyle& style) override {
    drawn.push_back({x, y, std::string(sjis), style, font});
  }

  std::vector<DrawnText> drawn;
};

/// Records sleeps into the fixture's event log.
class RecordingClock : public platform::Clock {
 public:
  explicit RecordingClock(std::vector<std::string>& events) : mEvents(events) {}
  uint32_t Ticks() override { return mNow; }
  void Sleep(uint32_t ms) override {
    mNow += ms;
    mEvents.push_back("sleep " + std::to_string(ms));
  }
  uint32_t Seconds() override { return mNow / 1000; }

 private:
  std::vector<std::string>& mEvents;
  uint32_t mNow = 1000;
};

/// The shared fixture with the window and message boxes of the headless platform and the
/// recording renderer and clock.
class ScenarioTest : public HeadlessTest {
 protected:
  ScenarioTest() : HeadlessTest(HeadlessPlatform::kWindow | HeadlessPlatform::kMessageBoxes) {}

  void SetUp() override;

  /// Pages and sleeps in order ("page MESSAGE", "sleep MS").
  static std::vector<std::string> sEvents;

  RecordingTextRenderer mText;
  RecordingClock mClock{sEvents};
};

}  // namespace tsumugi::test
