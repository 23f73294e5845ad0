// Fixture of the dialogue and style tests: the headless services with a text renderer that records
// every drawing, the back buffer and the layer surfaces, and lines run as the frame tick runs them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/headless_test.h"

namespace tsumugi::test {

/// A font that remembers what it was made with.
class RecordedFont : public platform::Font {
 public:
  explicit RecordedFont(const platform::FontRequest& request) : request(request) {}
  platform::FontRequest request;
};

/// One TextOut call.
struct DrawnText {
  const platform::Surface* target;
  int x;
  int y;
  std::string text;
  int height;  ///< the font's height, 0 for the default font
  platform::TextStyle style;
};

/// Draws nothing, records each TextOut; every byte is 8 pixels wide, a run is as high as its
/// font.
class RecordingTextRenderer : public platform::TextRenderer {
 public:
  std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest& request) override;
  const platform::Font* DefaultFont() override { return &mDefault; }
  void TextOut(platform::Surface& target, int x, int y, std::string_view sjis,
               const platform::Font* font, const platform::TextStyle& style) override;
  platform::TextSize TextExtent(std::string_view sjis, const platform::Font* font) override;
  bool AddFontFile(const std::string&) override { return true; }
  void RemoveAddedFonts() override {}

  std::vector<DrawnText> drawn;
  std::vector<int> createdHeights;

 private:
  platform::Font mDefault;
};

class TextTest : public HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Puts the lines into the line table (normalised as the loader does) and starts at line 0.
  static void SetLines(const std::vector<std::string>& lines);
  /// Runs lines as the frame tick does (execute; advance unless a segmented reveal runs) until
  /// something waits, the file runs out or maxLines lines have run. Returns the lines run.
  static int RunUntilWait(int maxLines = 1000);
  /// The plain click of the window procedure.
  static void Click();
  /// Animation steps until the reveal is over (at most maxSteps). Returns the steps run.
  static int RevealAll(int maxSteps = 1000);
  /// The texts drawn onto a layer, in order.
  std::vector<std::string> TextsOn(const platform::Surface& layer) const;

  RecordingTextRenderer mText;
};

}  // namespace tsumugi::test
