// The composition tests' fixture.
#include "compose_fixture.h"

#include <cstdlib>

#include "base/back_buffer.h"
#include "base/pixels.h"
#include "platform/png/png_io.h"

namespace tsumugi::test {

namespace {

// The low byte goes out first, so 54 in four bytes becomes 36 00 00 00 in hex. Shifting keeps the
// result independent of the host's byte order.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void ComposeTest::SetUp() {
  HeadlessTest::SetUp();
  // A failed ASSERT here ends SetUp and googletest skips the test body, but TearDown still runs.
  ASSERT_TRUE(CreateBackBuffer());
  ASSERT_TRUE(CreateLayerSurfaces());
  ApplyColorKeys(255, 255, 255);
  // White is also the key colour just applied, so each layer starts fully transparent and a test
  // paints only what it needs.
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    Layer(static_cast<LayerSurface>(i)).FillAll(Px({255, 255, 255}));
  }
  std::snprintf(g.bm_kaku, sizeof g.bm_kaku, ".bmp");
  std::snprintf(g.jp_kaku, sizeof g.jp_kaku, ".jpg");
}

void ComposeTest::TearDown() {
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
  HeadlessTest::TearDown();
}

uint16_t ComposeTest::Px(Color c) { return RgbToPixel(c.r, c.g, c.b); }

void ComposeTest::Paint(LayerSurface layer, int x, int y, int w, int h, Color c) {
  FillRect(Layer(layer), x, y, w, h, c.r, c.g, c.b);
}

void ComposeTest::ClearToMask(LayerSurface layer) {
  const Rgb& mask = MaskColor();
  Paint(layer, 0, 0, 640, 480, {mask.r, mask.g, mask.b});
}

uint16_t ComposeTest::At(int x, int y) { return BackBuffer().Row(y)[x]; }

uint16_t ComposeTest::LayerAt(LayerSurface layer, int x, int y) { return Layer(layer).Row(y)[x]; }

void ComposeTest::WriteBmp(const std::string& name, int w, int h,
                           const std::function<Color(int x, int y)>& colour) const {
  // Bitmap rows are padded to a multiple of four bytes: w = 1 gives 3 bytes and stride 4, while w
  // = 640 gives 1920 and needs no padding.
  const int stride = (w * 3 + 3) / 4 * 4;
  std::string bytes = "BM";
  // Pixels start at 54, after the 14-byte file header and the 40-byte info header.
  PutLe(bytes, 54 + stride * h, 4);
  PutLe(bytes, 0, 4);
  PutLe(bytes, 54, 4);
  PutLe(bytes, 40, 4);
  PutLe(bytes, w, 4);
  // A positive height declares bottom-up rows, which the loop from h - 1 down to 0 has to match.
  PutLe(bytes, h, 4);
  PutLe(bytes, 1, 2);
  PutLe(bytes, 24, 2);
  PutLe(bytes, 0, 4);
  PutLe(bytes, stride * h, 4);
  PutLe(bytes, 2835, 4);
  PutLe(bytes, 2835, 4);
  PutLe(bytes, 0, 4);
  PutLe(bytes, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Color c = colour(x, y);
      bytes.push_back(static_cast<char>(c.b));
      bytes.push_back(static_cast<char>(c.g));
      bytes.push_back(static_cast<char>(c.r));
    }
    bytes.append(stride - w * 3, '\0');
  }
  Put(name, bytes);
}

void ComposeTest::ExpectGolden(const std::string& name) {
  const std::string golden = std::string(TSUMUGI_SOURCE_DIR) + "/tests/unit/gfx/golden/" + name;
  const char* update = std::getenv("TSUMUGI_UPDATE_EXPECT");
  // Update mode returns before any comparison, so such a run proves nothing about the frame.
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(platform::WritePng(BackBuffer(), golden)) << golden;
    return;
  }
  std::unique_ptr<platform::Surface> expected = platform::ReadPng(golden);
  ASSERT_NE(expected, nullptr) << "no golden frame " << golden;
  ASSERT_EQ(expected->Width(), 640);
  ASSERT_EQ(expected->Height(), 480);
  // Counting to the end instead of stopping at the first mismatch lets the message tell a stray
  // pixel from a wholly different frame.
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) differing += expected->Row(y)[x] != At(x, y) ? 1 : 0;
  }
  if (differing != 0) {
    const std::string actual = std::string(TSUMUGI_BINARY_DIR) + "/gfx_actual_" + name;
    platform::WritePng(BackBuffer(), actual);
    ADD_FAILURE() << name << ": " << differing << " pixels differ; this run's frame is " << actual;
  }
}

}  // namespace tsumugi::test
