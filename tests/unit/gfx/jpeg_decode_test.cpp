// JPEG decoding into surfaces and bitmaps: files written by cjpeg, PIL and ImageMagick decode
// exactly as djpeg, PIL and ImageMagick decode them (after RgbToPixel), from four-byte and
// three-byte rows alike; the converters keep each channel's top bits;
// the error texts; pictures larger or smaller than the surface.
#include "gfx/jpeg_decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/pixel_format.h"
#include "picture_fixture.h"
#include "platform/inert_services.h"

namespace tsumugi::test {
namespace {

// Each test encodes a picture with an outside encoder, lets an outside decoder write what it sees
// to out.pnm, and compares that with what the code under test produces. The reference comes from
// the encoded file, not from the source picture, because JPEG is lossy. mSource, set for every
// test, is the picture Cjpeg encodes when no other source is named.
class JpegDecodeTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    mSource = PutSource(TestPicture());
  }

  // Writes a JPEG game file with cjpeg and returns its bytes.
  std::string Cjpeg(const std::string& name, const std::string& arguments,
                    const std::string& source = "") {
    const std::string command = "cjpeg " + arguments + " -outfile " + Path(name) + " " +
                                (source.empty() ? mSource : source);
    // EXPECT rather than ASSERT, because ASSERT expands to a plain return and cannot compile in a
    // function that returns a value. After a failed command the helper therefore still goes on to
    // read the file.
    EXPECT_TRUE(RunCommand(command)) << command;
    return Get(name);
  }
  // What an oracle command (writing out.pnm) reads from a file.
  RgbImage Oracle(const std::string& command) {
    // Oracle commands share the one out.pnm, each overwriting the last, so the picture is read
    // into memory at once and returned by value.
    RgbImage image;
    EXPECT_TRUE(RunCommand(command)) << command;
    EXPECT_TRUE(ReadPnm(Path("out.pnm"), image)) << command;
    return image;
  }
  RgbImage Djpeg(const std::string& name) {
    return Oracle("djpeg -pnm -outfile " + Path("out.pnm") + " " + Path(name) + " 2>/dev/null");
  }

  // Both row paths, as a bitmap and into a surface of the picture's size, against the oracle.
  void ExpectDecodesAs(const std::string& bytes, const RgbImage& expected,
                       const std::string& what) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (JpegRowPath path : {JpegRowPath::kRgbx, JpegRowPath::kRgb}) {
      // Starts non-null so that the null check after a successful decode proves the decoder wrote
      // the pointer itself.
      const char* text = "unset";
      const auto bitmap = DecodeJpegBytesToBitmap(data, bytes.size(), text, path);
      EXPECT_EQ(text, nullptr) << what;
      // The bitmap is dereferenced next, so this must stop the helper. It returns from the helper
      // only; the calling test goes on with its next case.
      ASSERT_NE(bitmap, nullptr) << what;
      EXPECT_EQ(FirstDifference(*bitmap, expected), "") << what << " (bitmap)";
      platform::Surface surface(expected.width, expected.height);
      EXPECT_EQ(DecodeJpegBytesToSurface(data, bytes.size(), surface, path), nullptr) << what;
      EXPECT_EQ(FirstDifference(surface, expected), "") << what << " (surface)";
    }
  }

  std::string mSource;
};

TEST_F(JpegDecodeTest, CjpegFilesDecodeAsDjpegDecodesThem) {
  struct Case {
    const char* what;
    const char* arguments;
  };
  // The sampling cases vary how far the chroma planes must be enlarged, and cjpeg uses 2x2 unless
  // told otherwise. At quality 12 the quantisation steps are scaled by 416 percent, so a step of
  // 99 would become 412; -baseline holds it to 255, which fits in one byte.
  const Case cases[] = {
      {"baseline 2x2", "-quality 85"},
      {"baseline 2x1", "-quality 90 -sample 2x1"},
      {"baseline 1x1", "-quality 95 -sample 1x1"},
      {"grey", "-grayscale"},
      {"progressive 2x2", "-progressive"},
      {"progressive 1x1", "-progressive -sample 1x1"},
      {"progressive grey", "-progressive -grayscale"},
      {"optimised with restarts", "-optimize -restart 1"},
      {"low quality", "-quality 12 -baseline"},
  };
  for (const Case& c : cases) {
    // Every case overwrites pic.jpg, so its bytes and the djpeg reading must both be taken before
    // the next case is encoded.
    const std::string bytes = Cjpeg("pic.jpg", c.arguments);
    ExpectDecodesAs(bytes, Djpeg("pic.jpg"), c.what);
  }
}

TEST_F(JpegDecodeTest, PilAndImageMagickFilesDecodeAsTheyDecodeThem) {
  ASSERT_TRUE(RunCommand("/usr/bin/python3 -c \"from PIL import Image; Image.open('" + mSource +
                         "').save('" + Path("pil.jpg") + "', quality=80)\""));
  ExpectDecodesAs(Get("pil.jpg"),
                  Oracle("/usr/bin/python3 -c \"from PIL import Image; Image.open('" +
                         Path("pil.jpg") + "').save('" + Path("out.pnm") + "', 'PPM')\""),
                  "PIL");
  ASSERT_TRUE(RunCommand("/usr/bin/convert " + mSource + " -quality 70 " + Path("im.jpg")));
  // The -depth 8 option fixes one byte per sample in the PPM, whatever depth ImageMagick works at
  // internally.
  ExpectDecodesAs(Get("im.jpg"),
                  Oracle("/usr/bin/convert " + Path("im.jpg") + " -depth 8 ppm:" + Path("out.pnm")),
                  "ImageMagick");
}

TEST_F(JpegDecodeTest, ConvertersKeepTheTopBitsOfEveryChannel) {
  // The old direct converter shifted by 8 minus the halving count, keeping 3 bits of red and
  // blue and 2 of green: a colour picture near black came out black.
  const RowFormat format = DisplayRowFormat();
  uint8_t samples[256 * 3];
  uint16_t out[256];
  // One channel runs through 0 to 255 while the other two stay zero, so a lost bit or a swapped
  // channel shows at once. For channel 1 and i = 200 the value sits at samples[601] and wide[801],
  // and the expected pixel is RgbToPixel(0, 200, 0).
  for (int channel = 0; channel < 3; ++channel) {
    // Clears the ramp of the previous channel, which would otherwise mix into this one. The wide
    // array needs no such step, as it is initialised anew on each pass.
    std::memset(samples, 0, sizeof samples);
    for (int i = 0; i < 256; ++i) samples[3 * i + channel] = static_cast<uint8_t>(i);
    ConvertRgbRow(samples, 256, format, out);
    uint8_t wide[256 * 4] = {};
    uint16_t wideOut[256];
    for (int i = 0; i < 256; ++i) wide[4 * i + channel] = static_cast<uint8_t>(i);
    ConvertRgbxRow(wide, 256, format, wideOut);
    for (int i = 0; i < 256; ++i) {
      const int rgb[3] = {channel == 0 ? i : 0, channel == 1 ? i : 0, channel == 2 ? i : 0};
      ASSERT_EQ(out[i], RgbToPixel(rgb[0], rgb[1], rgb[2])) << "channel " << channel << " " << i;
      ASSERT_EQ(wideOut[i], out[i]) << "channel " << channel << " " << i;
    }
  }
  const uint8_t nearBlack[] = {24, 8, 40};
  ConvertRgbRow(nearBlack, 1, format, out);
  EXPECT_EQ(out[0], RgbToPixel(24, 8, 40));
  // Guards against both sides agreeing on black: even the smallest sample, 8, still sets a bit in
  // a five-bit channel.
  EXPECT_NE(out[0], 0);
  // Another layout (5-5-5) goes through the same halving counts.
  const RowFormat format555 = RowFormatOf(MakePixelFormat(0x7C00, 0x03E0, 0x001F));
  const PixelFormat pf555 = MakePixelFormat(0x7C00, 0x03E0, 0x001F);
  // Three pixels of four bytes, the fourth being filler. With five bits a channel, 24, 8, 40
  // become 3, 1, 5, which pack to 0x0C25; the 7 in the second pixel falls below the lowest kept
  // bit and becomes 0.
  const uint8_t some[] = {24, 8, 40, 0, 255, 128, 7, 0, 200, 100, 50, 0};
  ConvertRgbxRow(some, 3, format555, out);
  EXPECT_EQ(out[0], RgbToPixel(pf555, 24, 8, 40));
  EXPECT_EQ(out[1], RgbToPixel(pf555, 255, 128, 7));
  EXPECT_EQ(out[2], RgbToPixel(pf555, 200, 100, 50));

  // The table holds one finished pixel per grey level, which is why ConvertGrayRow takes no
  // format.
  uint16_t table[256];
  BuildGrayTable(format, table);
  for (int i = 0; i < 256; ++i) {
    samples[i] = static_cast<uint8_t>(i);
  }
  ConvertGrayRow(samples, 256, table, out);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(out[i], RgbToPixel(i, i, i)) << i;
}

TEST_F(JpegDecodeTest, ColourPictureNearBlackKeepsItsColours) {
  RgbImage dark(TestPicture(32, 16));
  // Dividing by 8 leaves samples of 0 to 31, so a five-bit channel holds 3 at most and losing its
  // low bits would turn the picture black.
  for (size_t i = 0; i < dark.rgb.size(); ++i) dark.rgb[i] = static_cast<uint8_t>(dark.rgb[i] / 8);
  const std::string bytes =
      Cjpeg("dark.jpg", "-quality 100 -sample 1x1", PutSource(dark, "dark.ppm"));
  const RgbImage expected = Djpeg("dark.jpg");
  ExpectDecodesAs(bytes, expected, "near black");
  // Keeps the test from passing on an all-black picture: 8 is the smallest sample that survives in
  // a five-bit channel.
  bool anyColour = false;
  for (size_t i = 0; i < expected.rgb.size(); ++i) anyColour |= expected.rgb[i] >= 8;
  EXPECT_TRUE(anyColour);
}

TEST_F(JpegDecodeTest, LargerPictureIsCutAtTheSurfaceAndSmallerLeavesTheRest) {
  RgbImage big = TestPicture(700, 500);
  const std::string bytes = Cjpeg("big.jpg", "-quality 80", PutSource(big, "big.ppm"));
  const RgbImage expected = Djpeg("big.jpg");
  // The picture is 60 columns wider and 20 rows taller than this layer; the decode must still
  // report success.
  platform::Surface layer(640, 480);
  ASSERT_EQ(
      DecodeJpegBytesToSurface(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), layer),
      nullptr);
  EXPECT_EQ(FirstDifference(layer, expected, false), "");

  const std::string small = Cjpeg("small.jpg", "-quality 80");
  const RgbImage smallExpected = Djpeg("small.jpg");
  // A marker value, so that pixels outside the small picture can be seen to be untouched.
  layer.FillAll(0x1234);
  ASSERT_EQ(
      DecodeJpegBytesToSurface(reinterpret_cast<const uint8_t*>(small.data()), small.size(), layer),
      nullptr);
  EXPECT_EQ(FirstDifference(layer, smallExpected, false), "");
  // The first column to the right of the picture, then the first row below it, then the far
  // corner. The indexes are valid only while the default test picture is smaller than 640 x 480.
  EXPECT_EQ(layer.Row(0)[smallExpected.width], 0x1234);
  EXPECT_EQ(layer.Row(smallExpected.height)[0], 0x1234);
  EXPECT_EQ(layer.Row(479)[639], 0x1234);
}

TEST_F(JpegDecodeTest, ErrorTexts) {
  platform::Surface surface(640, 480);
  // Missing file, and a file that is not a JPEG.
  EXPECT_STREQ(DecodeJpegToSurface("none.jpg", surface), kJpegOpenFailedText);
  Put("text.jpg", "hello, not a picture");
  std::string detail;
  EXPECT_STREQ(DecodeJpegToSurface("text.jpg", surface, &detail), kJpegBrokenText);
  EXPECT_FALSE(detail.empty());
  // An empty file does open, so it counts as broken rather than as failed to open.
  Put("empty.jpg", "");
  EXPECT_STREQ(DecodeJpegToSurface("empty.jpg", surface), kJpegBrokenText);

  // CMYK is refused; nothing is drawn.
  ASSERT_TRUE(RunCommand("/usr/bin/convert " + mSource + " -colorspace CMYK " + Path("cmyk.jpg")));
  surface.FillAll(0x1234);
  EXPECT_STREQ(DecodeJpegToSurface("cmyk.jpg", surface), kJpegUnsupportedText);
  EXPECT_EQ(surface.Row(0)[0], 0x1234);
  const char* text = nullptr;
  EXPECT_EQ(DecodeJpegToBitmap("cmyk.jpg", text), nullptr);
  EXPECT_STREQ(text, kJpegUnsupportedText);

  // A surface without pixels cannot be locked.
  Cjpeg("pic.jpg", "");
  // The file is a valid one, so the error can only come from the surface.
  platform::Surface none(0, 0);
  EXPECT_STREQ(DecodeJpegToSurface("pic.jpg", none), kJpegSurfaceLockedText);

  // Data cut short: warnings, and the picture is still delivered; the next load is clean.
  const std::string whole = Cjpeg("large.jpg", "", PutSource(TestPicture(300, 200), "large.ppm"));
  // Half the bytes still include the headers and the first rows, so the top left pixel is drawn.
  Put("cut.jpg", whole.substr(0, whole.size() / 2));
  surface.FillAll(0x1234);
  EXPECT_STREQ(DecodeJpegToSurface("cut.jpg", surface), kJpegWarningText);
  EXPECT_NE(surface.Row(0)[0], 0x1234);
  // A warning is not a failed load, so a caller that checks JpegLoadFailed keeps the partial
  // picture.
  EXPECT_FALSE(JpegLoadFailed(kJpegWarningText));
  auto bitmap = DecodeJpegToBitmap("cut.jpg", text);
  EXPECT_STREQ(text, kJpegWarningText);
  EXPECT_NE(bitmap, nullptr);
  EXPECT_EQ(DecodeJpegToSurface("pic.jpg", surface), nullptr);
  // The text still holds the warning from the cut file, so null here shows that success resets it.
  bitmap = DecodeJpegToBitmap("pic.jpg", text);
  EXPECT_EQ(text, nullptr);
  EXPECT_NE(bitmap, nullptr);
}

TEST_F(JpegDecodeTest, PicturesOverTheSizeLimitAreRefused) {
  // The frame header's height and width, patched: 20000 wide, then 16384 x 4097.
  std::string bytes = Cjpeg("pic.jpg", "-baseline");
  // Finds the baseline frame header. Its marker, length and precision take five bytes, so the
  // height is at offsets 5 and 6 and the width at 7 and 8, high byte first: 4097 is written as
  // 0x10, 0x01.
  const size_t sof = bytes.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  auto patch = [&](int width, int height) {
    std::string b = bytes;
    b[sof + 5] = static_cast<char>(height >> 8);
    b[sof + 6] = static_cast<char>(height & 0xFF);
    b[sof + 7] = static_cast<char>(width >> 8);
    b[sof + 8] = static_cast<char>(width & 0xFF);
    return b;
  };
  platform::Surface surface(640, 480);
  // The first size has only 740,000 pixels but a very long side; the second has shorter sides but
  // 67,125,248 pixels, one row more than 2^26. The compressed data still belongs to the small
  // picture, so the refusal has to come from the header, before any rows are decoded.
  for (const auto& [w, h] : {std::pair{20000, 37}, std::pair{16384, 4097}}) {
    const std::string b = patch(w, h);
    const auto* data = reinterpret_cast<const uint8_t*>(b.data());
    EXPECT_STREQ(DecodeJpegBytesToSurface(data, b.size(), surface), kJpegUnsupportedText) << w;
    const char* text = nullptr;
    EXPECT_EQ(DecodeJpegBytesToBitmap(data, b.size(), text), nullptr);
    EXPECT_STREQ(text, kJpegUnsupportedText);
  }
}

TEST_F(JpegDecodeTest, WithoutADecoderEveryDecodeFails) {
  Cjpeg("pic.jpg", "");
  // Replaces only the decoding service. The file exists and opens, so the expected error is the
  // broken text, not the open failure.
  platform::Plat().jpeg = &platform::InertJpegService();
  platform::Surface surface(640, 480);
  EXPECT_STREQ(DecodeJpegToSurface("pic.jpg", surface), kJpegBrokenText);
  const char* text = nullptr;
  EXPECT_EQ(DecodeJpegToBitmap("pic.jpg", text), nullptr);
  EXPECT_TRUE(JpegLoadFailed(text));
}

}  // namespace
}  // namespace tsumugi::test
