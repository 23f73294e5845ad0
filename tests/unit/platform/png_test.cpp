// PNG files: a surface written and read back is the same, pixel for pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/png/png_io.h"
#include "support/temp_folder.h"

namespace tsumugi::platform {
namespace {

using test::TempFolder;

// Checks WritePng and ReadPng against real files, each test in a temporary folder of its own.
// Failure shows in the return value: false from the writer, a null pointer from the reader.
TEST(Png, RoundTripKeepsEveryPixel) {
  TempFolder folder;
  Surface s(37, 23);
  std::mt19937 rng(1);
  for (int i = 0; i < 37 * 23; ++i) s.Pixels()[i] = static_cast<uint16_t>(rng());
  s.Pixels()[0] = 0xFFFF;
  ASSERT_TRUE(WritePng(s, folder.At("shot.png")));
  auto back = ReadPng(folder.At("shot.png"));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Width(), 37);
  ASSERT_EQ(back->Height(), 23);
  EXPECT_TRUE(std::equal(s.Pixels(), s.Pixels() + 37 * 23, back->Pixels()));
}

TEST(Png, BrokenFilesAreRefused) {
  TempFolder folder;
  // The first eight bytes are the correct PNG signature, so the refusal has to come from what
  // follows them.
  folder.Put("garbage.png", "\x89PNG\r\n\x1a\nnot really");
  EXPECT_EQ(ReadPng(folder.At("garbage.png")), nullptr);
  EXPECT_EQ(ReadPng(folder.At("missing.png")), nullptr);
  // The writer does not create missing parent folders; it fails.
  EXPECT_FALSE(WritePng(Surface(4, 4), folder.At("no/such/dir/x.png")));
}

TEST(Png, WriteReplacesALinkOfItsNameInsteadOfWritingThroughIt) {
  TempFolder folder;
  folder.Put("victim", "precious");
  std::filesystem::create_symlink(folder.At("victim"), folder.At("shot.png"));
  ASSERT_TRUE(WritePng(Surface(4, 4), folder.At("shot.png")));
  // The link's target keeps its bytes, while shot.png itself has become an ordinary file.
  EXPECT_EQ(folder.Get("victim"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(folder.At("shot.png")));
  EXPECT_NE(ReadPng(folder.At("shot.png")), nullptr);
}

}  // namespace
}  // namespace tsumugi::platform
