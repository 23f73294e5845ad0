// Fixture of the composition and picture-command tests: the headless services, the back buffer
// and the 26 layer surfaces with their keys, painting helpers, bitmap files written by a small
// writer, and PNG golden frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/layer_surfaces.h"
#include "platform/surface.h"
#include "support/headless_test.h"

namespace tsumugi::test {

/// One 8-bit colour.
struct Color {
  int r;
  int g;
  int b;
};

class ComposeTest : public HeadlessTest {
 public:
  /// A 5-6-5 pixel.
  static uint16_t Px(Color c);
  /// Fills a rectangle of a layer.
  static void Paint(LayerSurface layer, int x, int y, int w, int h, Color c);
  /// Fills a whole layer with the mask colour.
  static void ClearToMask(LayerSurface layer);
  /// The back buffer's pixel at (x, y).
  static uint16_t At(int x, int y);
  /// A layer's pixel at (x, y).
  static uint16_t LayerAt(LayerSurface layer, int x, int y);

 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes a 24-bit bottom-up bitmap file (plain, no tag) of w x h pixels, colour(x, y) each.
  void WriteBmp(const std::string& name, int w, int h,
                const std::function<Color(int x, int y)>& colour) const;

  /// Compares the back buffer with the golden frame tests/unit/gfx/golden/NAME; with
  /// TSUMUGI_UPDATE_EXPECT=1 writes it instead. A differing frame is written beside the build
  /// for review.
  static void ExpectGolden(const std::string& name);
};

}  // namespace tsumugi::test
