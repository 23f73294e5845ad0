// Fixture of the variable tests: the shared headless fixture with only the text renderer
// installed (so that error pages reach the observer), and the vars tests' own helpers.
#pragma once

#include <string>
#include <vector>

#include "state/engine_state.h"
#include "support/headless_test.h"

namespace tsumugi::test {

class VarsTest : public HeadlessTest {
 protected:
  VarsTest() : HeadlessTest(HeadlessPlatform::kText) {}

  /// Forgets the pages shown and clears the waits an error page sets.
  static void ClearPages() {
    Pages().clear();
    g.ErrorShowing = 0;
    g.clk_mati = 0;
  }

  /// Puts lines into the line table from slot 0 and sets g.CurrentLine to 0.
  static void SetLines(const std::vector<std::string>& lines) {
    HeadlessTest::SetLines(lines);
    g.CurrentLine = 0;
  }
};

}  // namespace tsumugi::test
