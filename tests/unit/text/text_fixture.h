// Fixture of the font tests: a temporary game folder with the headless services and the
// FreeType text renderer, test fonts made by fontTools, and the message boxes shown.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/freetype/freetype_text.h"
#include "support/headless_test.h"

namespace tsumugi::test {

inline constexpr const char* kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
inline constexpr const char* kIpaPMincho = "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf";
inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextTestBase : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    mSavedText = platform::Plat().text;
    platform::Plat().text = &mRenderer;
  }
  void TearDown() override {
    ReleaseAll();
    platform::Plat().text = mSavedText;
    HeadlessTest::TearDown();
  }

  /// The texts of the message boxes shown so far (Shift-JIS).
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : mPlatform.messageBoxes.Shown()) texts.push_back(box.textSjis);
    return texts;
  }

  /// A link in the game folder to a file elsewhere (a font without copying it).
  void Link(const std::string& name, const std::string& target) const {
    std::filesystem::create_directories(std::filesystem::path(Host(name)).parent_path());
    ASSERT_EQ(symlink(target.c_str(), Host(name).c_str()), 0) << name;
    platform::InvalidateListingCache();
  }

  /// Makes a test font with tests/tools/make_test_font.py (arguments as it takes them).
  static void MakeFont(const std::string& source, const std::string& out,
                       const std::string& arguments) {
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    const std::string command = std::string("/usr/bin/python3 ") + TSUMUGI_SOURCE_DIR +
                                "/tests/tools/make_test_font.py '" + source + "' '" + out + "' " +
                                arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    platform::InvalidateListingCache();
  }

  platform::FreeTypeTextRenderer mRenderer;

 private:
  platform::TextRenderer* mSavedText = nullptr;
};

}  // namespace tsumugi::test
