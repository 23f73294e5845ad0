// The colour classes of the colour map: three levels per channel, 27 names.
#include "host/color_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tsumugi::test {
namespace {

TEST(ColorClass, LevelBoundariesAndNames) {
  struct Case {
    int r, g, b;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, 0, "黒"},           {85, 85, 85, "黒"},
      {86, 86, 86, "グレー"},    {170, 170, 170, "グレー"},
      {171, 171, 171, "白"},     {255, 255, 0, "黄"},
      {255, 128, 0, "オレンジ"}, {255, 0, 128, "赤紫"},
      {128, 0, 255, "青紫"},     {0, 128, 255, "マリン"},
      {0, 255, 128, "青緑"},     {128, 128, 0, "暗い黄"},
      {0, 0, 255, "青"},         {128, 255, 255, "明るいシアン"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(ColorClassName(c.r, c.g, c.b)), c.name)
        << c.r << "," << c.g << "," << c.b;
  }
  std::set<std::string> names;
  for (int r : {0, 128, 255})
    for (int g : {0, 128, 255})
      for (int b : {0, 128, 255}) names.insert(ColorClassName(r, g, b));
  EXPECT_EQ(names.size(), 27u);
}

}  // namespace
}  // namespace tsumugi::test
