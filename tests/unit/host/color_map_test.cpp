// The colour classes of the colour map: three levels per channel, 27 names.
#include "host/color_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/sjis_literal.h"

namespace tsumugi::test {
namespace {

TEST(ColorClass, LevelBoundariesAndNames) {
  struct Case {
    int r, g, b;
    const char* name;
  };
  // The equal-channel rows pin both edges of the levels: 85 is still low, 86 to 170 is middle, 171
  // is already high.
  const Case cases[] = {
      {0, 0, 0, u8"黒"_sj},           {85, 85, 85, u8"黒"_sj},
      {86, 86, 86, u8"グレー"_sj},    {170, 170, 170, u8"グレー"_sj},
      {171, 171, 171, u8"白"_sj},     {255, 255, 0, u8"黄"_sj},
      {255, 128, 0, u8"オレンジ"_sj}, {255, 0, 128, u8"赤紫"_sj},
      {128, 0, 255, u8"青紫"_sj},     {0, 128, 255, u8"マリン"_sj},
      {0, 255, 128, u8"青緑"_sj},     {128, 128, 0, u8"暗い黄"_sj},
      {0, 0, 255, u8"青"_sj},         {128, 255, 255, u8"明るいシアン"_sj},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(ColorClassName(c.r, c.g, c.b)), c.name)
        << c.r << "," << c.g << "," << c.b;
  }
  // One value from each level per channel gives 3 x 3 x 3 = 27 combinations. The set drops
  // duplicates, so two classes sharing a name would leave fewer than 27.
  std::set<std::string> names;
  for (int r : {0, 128, 255})
    for (int g : {0, 128, 255})
      for (int b : {0, 128, 255}) names.insert(ColorClassName(r, g, b));
  EXPECT_EQ(names.size(), 27u);
}

}  // namespace
}  // namespace tsumugi::test
