// The layer surfaces: the fixed table, creation and its failure, the keys by kind, release, and
// the map-character slots.
#include "base/layer_surfaces.h"

#include <gtest/gtest.h>

#include <string>

#include "base/pixel_format.h"

namespace tsumugi {
namespace {

TEST(LayerSurfaces, TableHoldsTheSizesAndKeysInOrder) {
  struct Row {
    const char* name;
    int width;
    int height;
    ColorKeyKind key;
  };
  using K = ColorKeyKind;
  // Row i is compared with the layer whose enum value is i, so the rows must stay in enum order.
  // The array bound turns a surplus row into a compile error.
  const Row rows[kLayerSurfaceCount] = {
      {"Haikei", 640, 480, K::kMask},         {"CharData", 640, 480, K::kMask},
      {"Zenkei", 640, 480, K::kMask},         {"Moji", 640, 240, K::kWhite},
      {"MojiBack", 640, 480, K::kWhite},      {"SenText", 640, 300, K::kWhite},
      {"SenBack", 640, 480, K::kWhite},       {"SenBar", 600, 50, K::kNone},
      {"ParaHyo", 400, 300, K::kWhite},       {"CharData1", 640, 480, K::kMask},
      {"CharData2", 640, 480, K::kMask},      {"CharData3", 640, 480, K::kMask},
      {"Zenkei1", 640, 480, K::kMask},        {"GamenBun", 640, 480, K::kMask},
      {"Work1", 640, 480, K::kMask},          {"Work2", 640, 480, K::kMask},
      {"BuAniStrip1", 640, 160, K::kMask},    {"BuAniStrip2", 640, 160, K::kMask},
      {"BuAniStrip3", 640, 160, K::kMask},    {"BuAniStrip4", 640, 160, K::kMask},
      {"ColorMap", 640, 480, K::kMask},       {"KleStrip", 640, 160, K::kMask},
      {"MaskStage", 640, 480, K::kBlack},     {"CursorStrip", 640, 160, K::kMask},
      {"UraCursorStrip", 640, 160, K::kMask}, {"Kakushi", 640, 480, K::kMask},
  };
  ASSERT_TRUE(CreateLayerSurfaces());
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    const auto id = static_cast<LayerSurface>(i);
    const LayerSurfaceInfo& info = LayerInfo(id);
    // Wrapped in std::string so that the characters are compared, not the two pointers.
    EXPECT_EQ(std::string(info.name), rows[i].name);
    EXPECT_EQ(info.key, rows[i].key) << rows[i].name;
    EXPECT_EQ(Layer(id).Width(), rows[i].width) << rows[i].name;
    EXPECT_EQ(Layer(id).Height(), rows[i].height) << rows[i].name;
  }
  // The surfaces are global and would otherwise still exist when the next test starts.
  ReleaseLayerSurfaces();
}

// Fails the tenth surface asked for.
int sMade = 0;
// Calls one to nine succeed and the tenth gives null. An eleventh would succeed again, so creation
// must not judge by its last call alone.
std::unique_ptr<platform::Surface> FailTenth(int width, int height) {
  return ++sMade == 10 ? nullptr : platform::CreateSurface(width, height);
}

TEST(LayerSurfaces, FailedCreationReleasesEverythingMadeSoFar) {
  // The counter outlives the test. Without the reset a repeated run in the same process would
  // start past ten and never fail.
  sMade = 0;
  EXPECT_FALSE(CreateLayerSurfaces(FailTenth));
  EXPECT_FALSE(LayerSurfacesExist());
  // The accessors still give a surface of the layer's size to draw into harmlessly.
  EXPECT_EQ(Layer(LayerSurface::Haikei).Width(), 640);
  EXPECT_EQ(Layer(LayerSurface::SenBar).Height(), 50);
}

TEST(LayerSurfaces, KeysByKindAndTheCharacterSlotsGoWithTheRelease) {
  ASSERT_TRUE(CreateLayerSurfaces());
  // The colour given here reaches the kMask layers only; the white and black keys are fixed pixel
  // values.
  ApplyColorKeys(1, 2, 3);
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    const auto id = static_cast<LayerSurface>(i);
    const platform::Surface& s = Layer(id);
    switch (LayerInfo(id).key) {
      case ColorKeyKind::kMask:
        EXPECT_EQ(s.ColorKey(), RgbToPixel(1, 2, 3)) << LayerInfo(id).name;
        break;
      case ColorKeyKind::kWhite:
        // White has every bit set, whatever the split of the 16 bits between the channels.
        EXPECT_EQ(s.ColorKey(), 0xFFFF) << LayerInfo(id).name;
        break;
      case ColorKeyKind::kBlack:
        EXPECT_EQ(s.ColorKey(), 0) << LayerInfo(id).name;
        break;
      case ColorKeyKind::kNone:
        // Asks whether a key exists instead of reading its value, because 0 is a real key on the
        // kBlack layers.
        EXPECT_FALSE(s.HasColorKey()) << LayerInfo(id).name;
        break;
    }
  }
  // Slots 0 and 1199 are the two ends of the valid range and 1200 is the first index past it.
  // Setting that one must be ignored, and reading 1200 or -1 must give null.
  SetCharacterPicture(0, platform::CreateSurface(32, 32));
  SetCharacterPicture(1199, platform::CreateSurface(32, 32));
  SetCharacterPicture(1200, platform::CreateSurface(32, 32));  // no such slot
  EXPECT_NE(CharacterPicture(0), nullptr);
  EXPECT_NE(CharacterPicture(1199), nullptr);
  EXPECT_EQ(CharacterPicture(1200), nullptr);
  EXPECT_EQ(CharacterPicture(-1), nullptr);
  ReleaseLayerSurfaces();
  // The second call finds nothing left to release and must do no harm.
  ReleaseLayerSurfaces();
  EXPECT_FALSE(LayerSurfacesExist());
  // Both end slots were filled above, so null here shows that the release empties the character
  // slots along with the layers.
  EXPECT_EQ(CharacterPicture(0), nullptr);
  EXPECT_EQ(CharacterPicture(1199), nullptr);
}

}  // namespace
}  // namespace tsumugi
