// Surface files against a slow reference of the channel rule: the exact mask colour at 16 bits,
// files of other sizes cut or kept, and the inputs that fail a layer.
#include "save/surface_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/pixels.h"
#include "platform/sjis_literal.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

// The byte of one channel as the format's rule states it, shifting bit by bit.
uint8_t SlowChannelByte(uint32_t pixel, uint32_t mask) {
  // Finds the shifts that bring the top bit of the mask to bit 7, then applies them to the masked
  // pixel. 0xF800 moves right by 8 to 0xF8, 0x07E0 right by 3 to 0xFC, and 0x001F left by 3 to
  // 0xF8. The mask must not be 0, or the second loop would not end.
  uint32_t m = mask;
  int right = 0;
  int left = 0;
  while (m > 255) {
    m >>= 1;
    ++right;
  }
  while (m < 128) {
    m <<= 1;
    ++left;
  }
  uint32_t v = pixel & mask;
  for (int i = 0; i < right; ++i) v >>= 1;
  for (int i = 0; i < left; ++i) v <<= 1;
  return static_cast<uint8_t>(v);
}

// Builds the whole file independently of the encoder under test: signature, five 16-bit fields
// with the low byte first, then the rows from the top with red, green and blue for each pixel.
std::string SlowEncode(const platform::Surface& s, const Rgb& mask) {
  std::string out(SurfaceSignature());
  auto le16 = [&](uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
  };
  le16(1);
  le16(static_cast<uint32_t>(s.Width()));
  le16(static_cast<uint32_t>(s.Height()));
  // The size of the pixel data is one 32-bit value, written as its low half and then its high
  // half. A 37 by 11 layer gives 1221.
  const uint32_t size = static_cast<uint32_t>(s.Width() * s.Height() * 3);
  le16(size & 0xFFFF);
  le16(size >> 16);
  const uint16_t maskPixel = RgbToPixel(mask.r, mask.g, mask.b);
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint16_t p = s.Row(y)[x];
      // The shifts alone would store a white pixel as 248, 252, 248. A pixel equal to the mask
      // pixel gets the full mask bytes instead, here 255, 255, 255.
      if (p == maskPixel) {
        out += static_cast<char>(mask.r);
        out += static_cast<char>(mask.g);
        out += static_cast<char>(mask.b);
      } else {
        out += static_cast<char>(SlowChannelByte(p, 0xF800));
        out += static_cast<char>(SlowChannelByte(p, 0x07E0));
        out += static_cast<char>(SlowChannelByte(p, 0x001F));
      }
    }
  }
  return out;
}

// Every pixel value along a walk of the 16-bit range, the mask pixel among them.
void FillPattern(platform::Surface& s, uint16_t maskPixel) {
  // The fixed start value gives the same pixels on every run. The product wraps at 32 bits and its
  // upper half is used, while every seventh diagonal holds the mask pixel.
  uint32_t v = 12345;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      v = v * 1103515245u + 12345u;
      s.Row(y)[x] = (x + y) % 7 == 0 ? maskPixel : static_cast<uint16_t>(v >> 16);
    }
  }
}

class SurfaceFileTest : public TempGameFolder {};

TEST_F(SurfaceFileTest, RoundTripMatchesTheSlowRuleAndKeepsTheMaskColourExact) {
  // Colours such as 1, 2, 3 lose bits when packed into 16, so only the special case for the mask
  // can bring their exact bytes into the file.
  const Rgb masks[] = {{255, 255, 255}, {0, 0, 0}, {255, 0, 255}, {1, 2, 3}, {7, 130, 250}};
  for (const Rgb& mask : masks) {
    // Has to come before MaskPixel and the encoder, which both depend on the current mask colour.
    SetMaskColor(mask);
    platform::Surface layer(37, 11);
    FillPattern(layer, MaskPixel());
    const std::string bytes = EncodeSurfaceFile(layer);
    ASSERT_EQ(bytes, SlowEncode(layer, mask)) << mask.r << "," << mask.g << "," << mask.b;
    ASSERT_EQ(WriteSurfaceFile(layer, "p"), 0);
    EXPECT_EQ(Get("p"), bytes);
    platform::Surface back(37, 11);
    ASSERT_EQ(ReadSurfaceFile(back, "p"), 0);
    // The pixels come back unchanged because widening a channel to a byte drops none of its bits.
    EXPECT_EQ(std::vector<uint16_t>(back.Pixels(), back.Pixels() + 37 * 11),
              std::vector<uint16_t>(layer.Pixels(), layer.Pixels() + 37 * 11));
  }
}

TEST_F(SurfaceFileTest, OtherSizesAreCutToTheLayerOrLeaveItsRest) {
  struct Case {
    int fileWidth;
    int fileHeight;
  };
  // Sizes equal to, above and below the 8 by 6 layer, also mixed: a 12 by 2 file is cut at the
  // right and leaves rows 2 to 5 as they were.
  const Case cases[] = {{8, 6}, {12, 9}, {3, 2}, {12, 2}, {3, 9}, {1, 1}};
  constexpr uint16_t kOld = 0x1234;
  for (const Case& c : cases) {
    platform::Surface file(c.fileWidth, c.fileHeight);
    FillPattern(file, 0);
    const std::string bytes = EncodeSurfaceFile(file);
    platform::Surface layer(8, 6);
    layer.FillAll(kOld);
    ASSERT_EQ(DecodeSurfaceFile(layer, bytes), 0);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool inFile = x < c.fileWidth && y < c.fileHeight;
        EXPECT_EQ(layer.Row(y)[x], inFile ? file.Row(y)[x] : kOld)
            << c.fileWidth << "x" << c.fileHeight << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(SurfaceFileTest, BrokenFilesFailTheLayer) {
  platform::Surface good(4, 3);
  good.FillAll(0x5555);
  const std::string bytes = EncodeSurfaceFile(good);
  std::string wrongSignature = bytes;
  wrongSignature[3] ^= 1;
  // Only the header is kept, and bytes 24 to 27, the width and the height, become 0.
  std::string empty = bytes.substr(0, kSurfaceHeaderBytes);
  empty[24] = 0;
  empty[25] = 0;
  empty[26] = 0;
  empty[27] = 0;
  std::string noWidth = bytes;
  noWidth[24] = 0;
  std::string wide = bytes;
  // The header now claims 65535 pixels a row, far more than the 36 pixel bytes that follow, so the
  // file counts as short.
  wide[24] = static_cast<char>(0xFF);
  wide[25] = static_cast<char>(0xFF);
  struct Case {
    const char* what;
    std::string bytes;
    int result;
  };
  const Case cases[] = {
      {"empty file", "", kSurfaceShort},
      {"short header", bytes.substr(0, 20), kSurfaceShort},
      {"wrong signature", wrongSignature, kSurfaceWrongSignature},
      {"0x0", empty, kSurfaceEmpty},
      {"no width", noWidth, kSurfaceEmpty},
      {"65535 wide", wide, kSurfaceShort},
      {"cut in a row", bytes.substr(0, bytes.size() - 1), kSurfaceShort},
  };
  for (const Case& c : cases) {
    Put("broken", c.bytes);
    platform::Surface layer(4, 3);
    EXPECT_EQ(ReadSurfaceFile(layer, "broken"), c.result) << c.what;
    // The decoder fed from memory has to give the same result as the read from disk.
    EXPECT_EQ(DecodeSurfaceFile(layer, c.bytes), c.result) << c.what;
  }
  platform::Surface layer(4, 3);
  EXPECT_NE(ReadSurfaceFile(layer, "missing"), 0);
  mFolder.Put("folder/x", "");
  platform::InvalidateListingCache();
  EXPECT_NE(ReadSurfaceFile(layer, "folder"), 0);
}

}  // namespace
}  // namespace tsumugi::test
