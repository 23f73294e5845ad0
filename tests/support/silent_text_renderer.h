// A text renderer that draws nothing, for tests and fuzz targets that need error pages and
// dialogue built without a font library.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace tsumugi::test {

/// Draws nothing; every byte measures 8 by 16 pixels; counts removals of the added fonts.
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
  void RemoveAddedFonts() override { ++removals; }

  /// How often RemoveAddedFonts was called.
  int removals = 0;

 private:
  platform::Font mDefault;
};

}  // namespace tsumugi::test
