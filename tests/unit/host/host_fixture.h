// Test fixture of the host tests: the shared headless fixture with every headless service, plus
// loading a plain scenario and opening the display as start-up does.
#pragma once

#include <string>

#include "support/headless_test.h"

namespace tsumugi::test {

class HostTest : public HeadlessTest {
 protected:
  void TearDown() override;

  /// Loads a plain scenario text as the current scenario (en_code 0).
  void LoadText(const std::string& name, const std::string& text);
  /// Creates the window and the back buffer as start-up does.
  void OpenDisplay();
};

}  // namespace tsumugi::test
