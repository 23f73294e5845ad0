// Fixture of the choice tests: the headless services with a text renderer that records each
// drawing (8 pixels a byte), a hand-set clock, a sound call that records its plays, the back
// buffer and the layer surfaces, and input sent through the window procedure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/null/null_window.h"
#include "platform/sound_call.h"
#include "platform/text.h"
#include "support/headless_test.h"

namespace tsumugi::test {

/// One TextOut call.
struct DrawnOption {
  const platform::Surface* target;
  int x;
  int y;
  std::string text;
};

/// Draws nothing, records each TextOut; every byte is 8 pixels wide, a run 18 high.
class OptionTextRenderer : public platform::TextRenderer {
 public:
  std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest& request) override;
  const platform::Font* DefaultFont() override { return &mDefault; }
  void TextOut(platform::Surface& target, int x, int y, std::string_view sjis,
               const platform::Font* font, const platform::TextStyle& style) override;
  platform::TextSize TextExtent(std::string_view sjis, const platform::Font* font) override;
  bool AddFontFile(const std::string&) override { return true; }
  void RemoveAddedFonts() override {}

  std::vector<DrawnOption> drawn;
  std::vector<std::string> faces;  ///< the face of each font made
  bool refuse = false;             ///< makes no font at all

 private:
  platform::Font mDefault;
};

/// Records the files played.
class RecordingSoundCall : public platform::SoundCall {
 public:
  bool PlaySound(std::string_view fileSjis, unsigned) override {
    played.emplace_back(fileSjis);
    return true;
  }
  std::vector<std::string> played;
};

/// A clock the test sets by hand.
class HandClock : public platform::Clock {
 public:
  uint32_t Ticks() override { return now; }
  void Sleep(uint32_t ms) override { now += ms; }
  uint32_t Seconds() override { return now / 1000; }
  uint32_t now = 5000;
};

class ChoiceTest : public HeadlessTest {
 protected:
  ChoiceTest() : HeadlessTest(HeadlessPlatform::kText) {}
  void SetUp() override;
  void TearDown() override;

  /// Plain file names: scenarios ".txt", pictures ".bmp", sounds ".wav".
  static void SetExtensions();
  /// Lines into the line table (normalised as loaded), execution at line 0.
  static void SetLines(const std::vector<std::string>& lines);
  /// A choice block: the command line, the options, an empty line, then for each label
  /// (0 .. labels) "＃k" and a line "//k", and the block end.
  static std::vector<std::string> Block(const std::string& command,
                                        const std::vector<std::string>& options, int labels);
  /// n options "選択N" (N from 1).
  static std::vector<std::string> Options(int n);
  /// Runs frame ticks until the window opens, a wait or an error page stops execution or the
  /// lines are done, at most maxTicks.
  static void TickUntilWait(int maxTicks = 200);
  /// Clears an error page as a click does.
  static void Dismiss();
  /// The line of the first slot equal to text, or -1.
  static int LineOf(const std::string& text);

  static void Move(int x, int y);
  static void Click(int x, int y);
  static void Key(int key);

  /// The texts drawn into SenText, in order.
  std::vector<DrawnOption> OptionsDrawn() const;

  OptionTextRenderer mText;
  platform::NullWindow mWindow;
  HandClock mClock;
  RecordingSoundCall mSound;
};

/// A 24-bit bitmap file of w x h pixels, each pixel from color(x, y) as 0xRRGGBB.
std::string SolidRegionsBmp(int w, int h, uint32_t (*color)(int x, int y));

}  // namespace tsumugi::test
