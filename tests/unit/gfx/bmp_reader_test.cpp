// The bitmap reader: files written by ImageMagick and PIL decode exactly as those programs
// decode them (after RgbToPixel); our own writer covers RLE4, top-down rows, core headers,
// tags, short palettes and the default bit fields; broken headers and run-length data give
// no picture or a bounded one.
#include "gfx/bmp_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "base/pixel_format.h"
#include "bmp_writer.h"
#include "picture_fixture.h"
#include "support/temp_folder.h"

namespace tsumugi::test {
namespace {

// The length travels with the pointer because the bytes hold zeros. An empty string arrives as
// size 0, which the "empty" case below relies on.
std::unique_ptr<platform::Surface> Read(const std::string& bytes) {
  return ReadBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Files made by an outside program from the test picture, and what that program reads back.
class BmpOracleTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no command runs without its folder and
  // src.ppm.
  void SetUp() override {
    ASSERT_TRUE(mFolder.Ok());
    ASSERT_TRUE(WritePpm(mFolder.At("src.ppm"), TestPicture()));
  }
  std::string At(const std::string& name) const { return mFolder.At(name); }

  // Decodes a file with our reader and with the oracle command (which writes out.ppm from
  // the file) and compares.
  void ExpectSameAs(const std::string& file, const std::string& oracle) {
    RgbImage expected;
    // The oracle must run before ReadPnm, since it writes out.ppm, and each file in a test's loop
    // overwrites the same one. Stopping on failure keeps the previous file's out.ppm from being
    // taken as the expected picture. The stop leaves only this helper; the caller's loop goes on
    // to its next file.
    ASSERT_TRUE(RunCommand(oracle)) << oracle;
    ASSERT_TRUE(ReadPnm(At("out.ppm"), expected));
    const std::unique_ptr<platform::Surface> picture = Read(mFolder.Get(file));
    ASSERT_NE(picture, nullptr) << file;
    // FirstDifference gives text, and an empty one means the pictures agree, so a mismatch prints
    // its own description.
    EXPECT_EQ(FirstDifference(*picture, expected), "") << file;
  }

  TempFolder mFolder{"bmp_oracle"};
};

struct MadeFile {
  const char* name;
  // Must end in a format prefix such as "BMP3:", because the output path is appended with no space
  // between them.
  const char* arguments;  // between the source picture and the output
};

TEST_F(BmpOracleTest, ImageMagickFilesDecodeAsImageMagickReadsThem) {
  const MadeFile files[] = {
      {"core24.bmp", "BMP2:"},
      {"info24.bmp", "BMP3:"},
      {"v5_24.bmp", "BMP:"},
      {"palette8.bmp", "-colors 200 -type Palette -compress None BMP3:"},
      {"palette4.bmp", "-colors 16 -type Palette -compress None BMP3:"},
      {"palette1.bmp", "-monochrome BMP3:"},
      {"core_palette8.bmp", "-colors 100 -type Palette BMP2:"},
      {"rle8.bmp", "-colors 200 -type Palette -compress RLE BMP3:"},
      {"fields565.bmp", "-define bmp:subtype=RGB565 BMP:"},
      {"fields555.bmp", "-define bmp:subtype=RGB555 BMP:"},
      {"fields8888.bmp", "-alpha set -channel A -evaluate set 50% BMP:"},
  };
  for (const MadeFile& f : files) {
    const std::string make = "/usr/bin/convert " + At("src.ppm") + " " + f.arguments + At(f.name);
    ASSERT_TRUE(RunCommand(make)) << make;
    // The file is converted back by the program that made it, so both sides start from the same
    // stored pixels and any colour reduction while making it does not matter. The 8-bit depth
    // fixes the sample size of out.ppm.
    ExpectSameAs(f.name, "/usr/bin/convert " + At(f.name) + " -depth 8 ppm:" + At("out.ppm"));
  }
}

TEST_F(BmpOracleTest, PilFilesDecodeAsPilReadsThem) {
  const char* modes[] = {"RGB", "P", "L", "1"};
  for (const char* mode : modes) {
    const std::string file = std::string("pil_") + mode + ".bmp";
    // The script stands in double quotes for the shell and its paths in single quotes for Python,
    // so the folder's path must contain neither.
    const std::string make = "/usr/bin/python3 -c \"from PIL import Image; Image.open('" +
                             At("src.ppm") + "').convert('" + mode + "').save('" + At(file) +
                             "')\"";
    ASSERT_TRUE(RunCommand(make)) << make;
    // Converting to RGB gives out.ppm three channels for the palette, grey and 1-bit modes too.
    ExpectSameAs(file, "/usr/bin/python3 -c \"from PIL import Image; Image.open('" + At(file) +
                           "').convert('RGB').save('" + At("out.ppm") + "')\"");
  }
}

// ---- Our own files: what they hold is known exactly ----

const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFFFF00,
                                        0x00FFFF, 0x102030, 0xFF00FF, 0x404040, 0xC0C0C0, 0x7F0000,
                                        0x007F00, 0x00007F, 0xFFFFFF, 0x123456};

// Index rows (top to bottom) with runs, alternations and odd widths.
std::vector<std::vector<int>> IndexRows(int width, int height, int colors) {
  std::vector<std::vector<int>> rows(height, std::vector<int>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Row 0 with 16 colours is seven 0s, then 4 3 4 3 4, then 0s; row 1 ends in 12 13 14 15 0 1
      // and so on. That gives EncodeRle long runs, RLE4 alternations and stretches that need
      // absolute runs. The modulo keeps each index below `colors`: with 2 colours the 3 and 4
      // become 1 and 0.
      rows[y][x] =
          x < 7 ? (y % colors) : (x < 12 ? ((x + y) % 2 == 0 ? 3 : 4) % colors : (x * y) % colors);
    }
  }
  return rows;
}

// Takes 0x00RRGGBB: 0x123456 becomes RgbToPixel(0x12, 0x34, 0x56). The top byte must be zero, as
// the red shift is not masked.
uint16_t PixelOf(uint32_t rgb) {
  return RgbToPixel(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                    static_cast<int>(rgb & 0xFF));
}

// Every pixel of the surface is the palette colour of its index (black past `colors`).
void ExpectIndexes(const platform::Surface* picture, const std::vector<std::vector<int>>& rows,
                   const std::vector<uint32_t>& palette, const std::string& what) {
  // The null and size checks come first and are fatal, because the loops dereference the picture
  // and index it by the sizes of `rows`. `rows` must hold at least one row.
  ASSERT_NE(picture, nullptr) << what;
  ASSERT_EQ(picture->Height(), static_cast<int>(rows.size())) << what;
  ASSERT_EQ(picture->Width(), static_cast<int>(rows[0].size())) << what;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const int i = rows[y][x];
      const uint16_t want = i < static_cast<int>(palette.size()) ? PixelOf(palette[i]) : 0;
      // Fatal, so that a wrong picture reports its first bad pixel and not hundreds. It returns
      // from this helper only, and the calling test continues with its next case.
      ASSERT_EQ(picture->Row(static_cast<int>(y))[x], want) << what << " at " << x << "," << y;
    }
  }
}

TEST(BmpReader, PalettePicturesOfEveryDepthOrderAndHeader) {
  struct Case {
    const char* what;
    int headerSize;
    int bits;
    uint32_t compression;
    bool topDown;
    bool tag;
  };
  const Case cases[] = {
      {"8-bit", 40, 8, 0, false, false},
      {"8-bit top-down", 40, 8, 0, true, false},
      {"4-bit", 40, 4, 0, false, false},
      {"4-bit top-down", 124, 4, 0, true, false},
      {"1-bit", 40, 1, 0, false, false},
      {"1-bit core", 12, 1, 0, false, false},
      {"8-bit core", 12, 8, 0, false, true},
      {"RLE8 tagged", 40, 8, 1, false, true},
      {"RLE4", 40, 4, 2, false, false},
      {"RLE4 v4 header", 108, 4, 2, false, true},
      {"RLE8 v5 header", 124, 8, 1, false, false},
  };
  for (const Case& c : cases) {
    // 8-bit cases use 16 colours as well, so the same indexes fit a 4-bit pixel and kPalette
    // covers them all.
    const int colors = c.bits == 1 ? 2 : 16;
    // Width 37 exercises the row padding at each depth: 37 bytes pad to 40 at 8 bits, 18.5 to 20
    // at 4 bits, and 37 bits to 8 bytes at 1 bit.
    const std::vector<std::vector<int>> rows = IndexRows(37, 9, colors);
    BmpLayout s;
    s.tag = c.tag;
    s.headerSize = c.headerSize;
    s.width = 37;
    s.height = 9;
    s.topDown = c.topDown;
    s.bits = c.bits;
    s.compression = c.compression;
    s.palette.assign(kPalette.begin(), kPalette.begin() + colors);
    // MakeBmp writes this count only in the longer headers; a 12-byte header has no place for it.
    s.colorsUsed = c.headerSize == 12 ? 0 : static_cast<uint32_t>(colors);
    if (c.headerSize == 12 && c.bits == 8) {
      // A core header has no count: the palette is all 256 entries.
      s.palette.resize(256, 0x000000);
    }
    // EncodeRle has no row order argument: it walks the rows from last to first, so the run-length
    // cases in the table must not be top-down.
    s.pixels = c.compression == 0 ? PackIndexes(rows, c.bits, c.topDown)
                                  : EncodeRle(rows, c.compression == 2);
    // The temporary surface lives until the end of the full statement, so the raw pointer stays
    // valid throughout the call.
    ExpectIndexes(Read(MakeBmp(s)).get(), rows, s.palette, c.what);
  }
}

TEST(BmpReader, TaggedRle8ShowsTheSamePictureAsThePlainBitmap) {
  const std::vector<std::vector<int>> rows = IndexRows(640 / 16, 30, 16);
  BmpLayout plain;
  plain.width = 40;
  plain.height = 30;
  plain.bits = 8;
  plain.palette = kPalette;
  plain.colorsUsed = 16;
  plain.pixels = PackIndexes(rows, 8, false);
  // Copying `plain` leaves the tag, the compression and the pixel data as the only differences
  // between the two layouts.
  BmpLayout packed = plain;
  packed.tag = true;
  packed.compression = 1;
  packed.pixels = EncodeRle(rows, false);
  const auto a = Read(MakeBmp(plain));
  const auto b = Read(MakeBmp(packed));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(std::equal(a->Pixels(), a->Pixels() + 40 * 30, b->Pixels()));
}

TEST(BmpReader, ShortPaletteAndIndexesPastItAreBlack) {
  // colorsUsed 3; and a palette the pixel data starts inside of (count 0 claims 256).
  const std::vector<std::vector<int>> rows = IndexRows(20, 4, 16);
  BmpLayout s;
  s.width = 20;
  s.height = 4;
  s.bits = 8;
  // Index 2 must still show 0x00FF00, while index 3 and up must be black although the rows use
  // them.
  s.colorsUsed = 3;
  s.palette.assign(kPalette.begin(), kPalette.begin() + 3);
  s.pixels = PackIndexes(rows, 8, false);
  ExpectIndexes(Read(MakeBmp(s)).get(), rows, s.palette, "colorsUsed 3");
  // Five entries put the pixel data at 14 + 40 + 5 * 4 = 74. Reading on to 256 entries would turn
  // pixel bytes into colours for indexes 5 and up, where black is expected.
  s.colorsUsed = 0;
  s.palette.assign(kPalette.begin(), kPalette.begin() + 5);
  ExpectIndexes(Read(MakeBmp(s)).get(), rows, s.palette, "5 entries before the pixels");
}

TEST(BmpReader, DirectColourDepthsAndTheirDefaultFields) {
  // Colours whose low bits matter: 5-bit values widen by repeating their bits.
  const uint32_t colors[] = {0x000000, 0xFFFFFF, 0x081018, 0x84C6F7, 0x7B3D10, 0xF80000};
  struct Case {
    const char* what;
    int headerSize;
    int bits;
    uint32_t compression;
    // In the order red, green, blue, as `channel` is below.
    uint32_t masks[3];
    bool topDown;
  };
  const Case cases[] = {
      {"24-bit", 40, 24, 0, {0, 0, 0}, false},
      {"24-bit top-down", 40, 24, 0, {0, 0, 0}, true},
      {"24-bit core", 12, 24, 0, {0, 0, 0}, false},
      {"16-bit default 5-5-5", 40, 16, 0, {0, 0, 0}, false},
      {"16-bit 5-5-5 header masks ignored", 108, 16, 0, {0xF800, 0x07E0, 0x001F}, false},
      {"16-bit fields 5-6-5", 40, 16, 3, {0xF800, 0x07E0, 0x001F}, true},
      {"16-bit fields 5-5-5 v5", 124, 16, 3, {0x7C00, 0x03E0, 0x001F}, false},
      {"32-bit default 8-8-8", 40, 32, 0, {0, 0, 0}, false},
      {"32-bit fields B G R", 52, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, false},
      {"32-bit fields 10-10-10", 56, 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}, true},
  };
  const int width = 6;
  for (const Case& c : cases) {
    BmpLayout s;
    s.headerSize = c.headerSize;
    s.width = width;
    s.height = 2;
    s.topDown = c.topDown;
    s.bits = c.bits;
    s.compression = c.compression;
    // Copied for each case, because MakeBmp also writes masks into headers of 52 bytes and more
    // without bit fields. That is how the 108-byte case presents 5-6-5 masks that must have no
    // effect.
    std::copy(c.masks, c.masks + 3, s.masks);
    const bool fields = c.compression == 3;
    // The masks the reader should apply: the case's own with compression 3, otherwise 5-5-5 at 16
    // bits and 8-8-8 at 32. The 24-bit cases never use them.
    const uint32_t m[3] = {fields ? c.masks[0] : (c.bits == 16 ? 0x7C00u : 0xFF0000u),
                           fields ? c.masks[1] : (c.bits == 16 ? 0x03E0u : 0x00FF00u),
                           fields ? c.masks[2] : (c.bits == 16 ? 0x001Fu : 0x0000FFu)};
    std::vector<uint16_t> expected;
    std::string row;
    for (uint32_t rgb : colors) {
      const int channel[3] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                              static_cast<int>(rgb & 0xFF)};
      // 24-bit pixels are stored blue, green, red and lose nothing, so the field arithmetic below
      // is skipped.
      if (c.bits == 24) {
        row.push_back(static_cast<char>(channel[2]));
        row.push_back(static_cast<char>(channel[1]));
        row.push_back(static_cast<char>(channel[0]));
        expected.push_back(PixelOf(rgb));
        continue;
      }
      // Store the top bits of each channel in its field; reading widens them again.
      uint32_t v = 0;
      int widened[3];
      for (int k = 0; k < 3; ++k) {
        // The shift is the mask's lowest set bit and the width its bit count: 0x07E0 gives 5 and
        // 6. A mask must be nonzero, as __builtin_ctz(0) is undefined, and its bits must be
        // contiguous.
        const int shift = __builtin_ctz(m[k]);
        const int bits = __builtin_popcount(m[k]);
        // 0x7B in 5 bits is stored as 0x0F. In 10 bits 0xFF is stored as 0x3FC, and dropping the
        // two low bits again gives 0xFF.
        const uint32_t field = bits >= 8 ? static_cast<uint32_t>(channel[k]) << (bits - 8)
                                         : static_cast<uint32_t>(channel[k]) >> (8 - bits);
        v |= field << shift;
        int w = bits >= 8 ? static_cast<int>(field >> (bits - 8))
                          : static_cast<int>(field << (8 - bits));
        // For 0x0F, w is 0x78, and 0x78 >> 5 adds 3, giving 0x7B. One fold fills the low bits only
        // for fields of at least 4 bits; the narrowest here has 5.
        if (bits < 8) w |= w >> bits;  // 5 bits: the top 3 repeat below
        widened[k] = w & 0xFF;
      }
      if (c.bits == 16) {
        PutU16(row, v);
      } else {
        PutU32(row, v);
      }
      expected.push_back(RgbToPixel(widened[0], widened[1], widened[2]));
    }
    while (row.size() % 4 != 0) row.push_back('\0');
    // Both rows are equal, so one expected row serves either row order. The top-down cases here
    // show that the negative height is accepted, not which row comes first.
    s.pixels = row + row;
    const auto picture = Read(MakeBmp(s));
    ASSERT_NE(picture, nullptr) << c.what;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(picture->Row(y)[x], expected[x]) << c.what << " x " << x;
      }
    }
  }
}

// ---- Broken files ----

BmpLayout SmallPalette() {
  // A valid file of 14 + 40 + 16 + 32 = 102 bytes; the cut points and offsets in the cases below
  // are counted from these sizes.
  BmpLayout s;
  s.width = 8;
  s.height = 4;
  s.bits = 8;
  s.colorsUsed = 4;
  s.palette.assign(kPalette.begin(), kPalette.begin() + 4);
  s.pixels = PackIndexes(IndexRows(8, 4, 4), 8, false);
  return s;
}

TEST(BmpReader, WhatIsNotAPicture) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  // Each case starts from a fresh valid layout. The change comes after the palette and pixels are
  // built, so these keep their size and only the altered fields, and what MakeBmp derives from
  // them, differ.
  auto with = [](auto change) {
    BmpLayout s = SmallPalette();
    change(s);
    return MakeBmp(s);
  };
  const std::string good = MakeBmp(SmallPalette());
  cases.push_back({"empty", ""});
  cases.push_back({"tag only", "ZK"});
  cases.push_back({"not BM", "BA" + good.substr(2)});
  // The tag is present, but "XX" stands where "BM" must follow it.
  cases.push_back({"tag then not BM", "ZKXX" + good.substr(2)});
  cases.push_back({"file header only", good.substr(0, 14)});
  cases.push_back({"info header cut", good.substr(0, 30)});
  // Ends in the middle of the second palette entry, before the offset at which the pixels should
  // start.
  cases.push_back({"palette cut", good.substr(0, 14 + 40 + 6)});
  // MakeBmp pads the header to 64 bytes, so nothing is cut short and the size itself has to be
  // refused.
  cases.push_back({"unknown header size 64", with([](BmpLayout& s) { s.headerSize = 64; })});
  cases.push_back({"header size 0", with([](BmpLayout& s) { s.headerSize = 0; })});
  cases.push_back({"2 bits", with([](BmpLayout& s) { s.bits = 2; })});
  cases.push_back({"0 bits", with([](BmpLayout& s) { s.bits = 0; })});
  cases.push_back({"48 bits", with([](BmpLayout& s) { s.bits = 48; })});
  cases.push_back({"JPEG compression", with([](BmpLayout& s) { s.compression = 4; })});
  cases.push_back({"bit fields at 8 bits", with([](BmpLayout& s) { s.compression = 3; })});
  cases.push_back({"RLE4 at 8 bits", with([](BmpLayout& s) { s.compression = 2; })});
  cases.push_back({"RLE8 at 4 bits", with([](BmpLayout& s) {
                     s.bits = 4;
                     s.compression = 1;
                   })});
  cases.push_back({"RLE8 at 24 bits", with([](BmpLayout& s) {
                     s.bits = 24;
                     s.compression = 1;
                   })});
  cases.push_back({"RLE8 top-down", with([](BmpLayout& s) {
                     s.compression = 1;
                     s.topDown = true;
                   })});
  cases.push_back({"zero width", with([](BmpLayout& s) { s.width = 0; })});
  cases.push_back({"negative width", with([](BmpLayout& s) { s.width = -8; })});
  cases.push_back({"zero height", with([](BmpLayout& s) { s.height = 0; })});
  cases.push_back({"offset past the end", with([](BmpLayout& s) { s.offBits = 1 << 20; })});
  // 102 is exactly the file's length, which leaves no pixel byte at all. Data that merely stops
  // early does give a picture, as PixelDataCutShortReadsAsZeros shows.
  cases.push_back({"offset at the end", with([](BmpLayout& s) { s.offBits = 14 + 40 + 16 + 32; })});
  cases.push_back({"offset inside the headers", with([](BmpLayout& s) { s.offBits = 20; })});
  // The cut leaves 4 of the 12 mask bytes that follow the header.
  cases.push_back({"bit fields cut after a 40-byte header", with([](BmpLayout& s) {
                                                              s.bits = 16;
                                                              s.compression = 3;
                                                            }).substr(0, 14 + 40 + 4)});
  cases.push_back({"wider than 16384", with([](BmpLayout& s) { s.width = 16385; })});
  cases.push_back({"taller than 16384", with([](BmpLayout& s) { s.height = 16385; })});
  // Each side is within 16384, so only the product can fail: 16384 * 4097 is 67125248, one row of
  // 16384 more than 64 * 1024 * 1024.
  cases.push_back({"over 64 Mpixels", with([](BmpLayout& s) {
                     s.width = 16384;
                     s.height = 4097;
                   })});
  // This value has no positive counterpart in 32 bits, so a reader that simply negates a negative
  // height would overflow. topDown stays false so that MakeBmp writes it without negating it.
  cases.push_back({"most negative height", with([](BmpLayout& s) { s.height = INT32_MIN; })});
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.bytes), nullptr) << c.what;
  }
  // The control: the unchanged file must read, or the null results above would prove nothing.
  EXPECT_NE(Read(good), nullptr);
}

TEST(BmpReader, PixelDataCutShortReadsAsZeros) {
  // 24 bits: the missing bytes are black; 8 bits: palette index 0 (red here).
  BmpLayout s;
  s.width = 3;
  s.height = 2;
  s.bits = 24;
  // Three pixels take 9 bytes, padded to 12. The 4 bytes after them are the top row's first pixel
  // and the blue byte of its second.
  s.pixels = std::string(12, '\xFF') + "\xFF\xFF\xFF\xFF";  // bottom row, then 4 bytes of the top
  auto picture = Read(MakeBmp(s));
  ASSERT_NE(picture, nullptr);
  const uint16_t white = RgbToPixel(255, 255, 255);
  EXPECT_EQ(picture->Row(1)[0], white);
  EXPECT_EQ(picture->Row(1)[2], white);
  EXPECT_EQ(picture->Row(0)[0], white);
  EXPECT_EQ(picture->Row(0)[1], RgbToPixel(0, 0, 255));  // its blue byte is there, G and R not
  EXPECT_EQ(picture->Row(0)[2], 0);

  BmpLayout p = SmallPalette();
  // Red instead of black, so that missing bytes read as index 0 can be told from pixels left black
  // without the palette.
  p.palette[0] = 0xFF0000;
  p.pixels.resize(5);
  picture = Read(MakeBmp(p));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Row(0)[0], PixelOf(0xFF0000));  // top row: not in the data
}

TEST(BmpReader, RunLengthDataIsBounded) {
  const uint16_t zero = PixelOf(kPalette[0]);
  const uint16_t one = PixelOf(kPalette[1]);
  const uint16_t two = PixelOf(kPalette[2]);
  // Wraps a raw run-length stream in a valid 16-colour file. Callers give each literal's length,
  // since the streams contain zero bytes that would otherwise end the string.
  auto rle = [&](const std::string& data, int width, int height, bool rle4) {
    BmpLayout s;
    s.width = width;
    s.height = height;
    s.bits = rle4 ? 4 : 8;
    s.compression = rle4 ? 2 : 1;
    s.palette = kPalette;
    s.colorsUsed = 16;
    s.pixels = data;
    return Read(MakeBmp(s));
  };
  // A run of 10 in a row of 4 is cut at the row's end; the next row starts after end of line.
  auto p = rle(std::string("\x0A\x01\x00\x00\x02\x02", 6), 4, 2, false);
  // The stream fills the bottom row first, so Row(1) gets the run of ten and Row(0) the two pixels
  // after the end of line. The data then stops without an end of bitmap, and Row(0)[2] keeps index
  // 0.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Row(1)[3], one);
  EXPECT_EQ(p->Row(0)[0], two);
  EXPECT_EQ(p->Row(0)[2], zero);
  // An absolute run longer than the row is cut too, and the data after it still counts.
  p = rle(std::string("\x00\x06\x01\x01\x01\x01\x01\x01\x00\x00\x01\x02", 12), 4, 2, false);
  // Here 00 06 announces six literal pixels, of which four fit. Then 00 00 ends the line and 01 02
  // puts one pixel of index 2 on Row(0).
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Row(1)[3], one);
  EXPECT_EQ(p->Row(0)[0], two);
  // A delta past the last row ends the picture; what it skipped stays index 0.
  p = rle(std::string("\x01\x01\x00\x02\x01\x09\x02\x02", 8), 4, 2, false);
  // The delta 00 02 01 09 moves 1 right and 9 rows up in a picture of 2 rows, so the run 02 02
  // after it must draw nothing.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Row(1)[0], one);
  EXPECT_EQ(p->Row(0)[0], zero);
  EXPECT_EQ(p->Row(0)[1], zero);
  // Deltas and runs far past the row's end, RLE4: clipped, no overflow.
  std::string far;
  // Each round is a delta of 255 to the right and a run of 255 pixels. Unclipped, the column would
  // pass a million in a row of 3, so the test asks only that reading ends with a picture.
  for (int i = 0; i < 2000; ++i) far += std::string("\x00\x02\xFF\x00\xFF\x12", 6);
  p = rle(far, 3, 2, true);
  ASSERT_NE(p, nullptr);
  // Data that stops inside an absolute run or a delta leaves the rest at index 0.
  p = rle(std::string("\x00\x05\x01\x02", 4), 8, 1, false);
  // Five literal pixels are announced but two bytes follow; those two must still be drawn.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Row(0)[0], one);
  EXPECT_EQ(p->Row(0)[1], two);
  EXPECT_EQ(p->Row(0)[2], zero);
  // The delta has its horizontal byte but not its vertical one. The two pixels drawn before it
  // must stay.
  p = rle(std::string("\x02\x01\x00\x02\x01", 5), 8, 1, false);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Row(0)[1], one);
  EXPECT_EQ(p->Row(0)[2], zero);
}

}  // namespace
}  // namespace tsumugi::test
