// Picture files: names in both forms, the JPEG-first choice, scrambled JPEGs through the work
// file (and a failed unscramble that must not show the work file's older picture), loading
// into layers with the mask-colour fill, and the line a broken JPEG writes to standard error.
#include "gfx/picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/back_buffer.h"
#include "base/pixel_format.h"
#include "base/pixels.h"
#include "base/scramble.h"
#include "bmp_writer.h"
#include "gfx/jpeg_decode.h"
#include "picture_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

class PictureFilesTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    SetMaskColor({10, 200, 30});
    mMask = RgbToPixel(10, 200, 30);
    mSource = PutSource(TestPicture());
    std::snprintf(g.bm_kaku, sizeof g.bm_kaku, ".sb1");
    std::snprintf(g.jp_kaku, sizeof g.jp_kaku, ".sj1");
  }
  void TearDown() override {
    ResetMaskColor();
    PictureTest::TearDown();
  }

  // A JPEG written by cjpeg from the test picture (or another PPM).
  std::string Jpeg(const std::string& source = "") {
    const std::string out = Host("made.jpg");
    EXPECT_TRUE(RunCommand("cjpeg -quality 85 -outfile " + out + " " +
                           (source.empty() ? mSource : source)));
    return Get("made.jpg");
  }
  RgbImage Djpeg(const std::string& bytes) {
    Put("oracle.jpg", bytes);
    RgbImage image;
    EXPECT_TRUE(RunCommand("djpeg -pnm -outfile " + Host("oracle.ppm") + " " + Host("oracle.jpg")));
    EXPECT_TRUE(ReadPnm(Host("oracle.ppm"), image));
    return image;
  }
  static std::string Scrambled(std::string bytes) {
    ByteScramble(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    return bytes;
  }
  // A 24-bit bitmap of one colour.
  static std::string Bitmap(int width, int height, uint32_t rgb, bool tag = true) {
    BmpLayout s;
    s.tag = tag;
    s.width = width;
    s.height = height;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) {
        row.push_back(static_cast<char>(rgb & 0xFF));
        row.push_back(static_cast<char>((rgb >> 8) & 0xFF));
        row.push_back(static_cast<char>(rgb >> 16));
      }
      row.resize(stride, '\0');
      s.pixels += row;
    }
    return MakeBmp(s);
  }
  bool AllPixels(const platform::Surface& s, int width, int height, uint16_t pixel) const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (s.Row(y)[x] != pixel) return false;
      }
    }
    return true;
  }

  uint16_t mMask = 0;
  std::string mSource;
};

TEST_F(PictureFilesTest, NamesInBothForms) {
  std::snprintf(g.bm_path, sizeof g.bm_path, "abc");
  EXPECT_EQ(PictureFileName(PictureForm::kRelative, "d", ".sb1"), "abcd.sb1");
  EXPECT_EQ(PictureFileName(PictureForm::kFull, "pic\\d", ".sj1"), "pic\\d.sj1");
  // A path setting that fills its whole member is still read only within it.
  std::memset(g.bm_path, 'p', sizeof g.bm_path);
  EXPECT_EQ(PictureFileName(PictureForm::kRelative, "x", ".sb1").size(), sizeof g.bm_path + 5);
}

TEST_F(PictureFilesTest, JpegExistsOnlyForAFile) {
  std::snprintf(g.bm_path, sizeof g.bm_path, "pic\\");
  Put("pic/a.sj1", Jpeg());
  Put("pic/folder.sj1/inside", "x");
  EXPECT_TRUE(JpegExists(PictureForm::kRelative, "a"));
  EXPECT_TRUE(JpegExists(PictureForm::kFull, "pic\\a"));
  EXPECT_FALSE(JpegExists(PictureForm::kRelative, "folder"));
  EXPECT_FALSE(JpegExists(PictureForm::kRelative, "none"));
  EXPECT_FALSE(JpegExists(PictureForm::kFull, "a"));
}

TEST_F(PictureFilesTest, BitmapPicturesChooseTheJpegFirst) {
  const std::string jpeg = Jpeg();
  Put("both.sj1", jpeg);
  Put("both.sb1", Bitmap(8, 8, 0x0000FF));
  Put("bmp.sb1", Bitmap(8, 8, 0x0000FF));
  PictureBitmap both = LoadPictureBitmap(PictureForm::kRelative, "both");
  EXPECT_TRUE(both.found);
  ASSERT_NE(both.bitmap, nullptr);
  EXPECT_EQ(FirstDifference(*both.bitmap, Djpeg(jpeg)), "");
  PictureBitmap bmp = LoadPictureBitmap(PictureForm::kRelative, "bmp");
  EXPECT_TRUE(bmp.found);
  ASSERT_NE(bmp.bitmap, nullptr);
  EXPECT_TRUE(AllPixels(*bmp.bitmap, 8, 8, RgbToPixel(0, 0, 255)));
  PictureBitmap none = LoadPictureBitmap(PictureForm::kRelative, "none");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.bitmap, nullptr);
  // A JPEG that exists but does not decode is found, with no bitmap: the bitmap file is not
  // tried; a line names it on standard error.
  Put("bad.sj1", "not a JPEG");
  Put("bad.sb1", Bitmap(8, 8, 0x0000FF));
  testing::internal::CaptureStderr();
  PictureBitmap bad = LoadPictureBitmap(PictureForm::kRelative, "bad");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(bad.found);
  EXPECT_EQ(bad.bitmap, nullptr);
  EXPECT_NE(err.find("bad.sj1"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(PictureFilesTest, ScrambledJpegsGoThroughTheWorkFile) {
  g.en_code = 1;
  const std::string jpeg = Jpeg();
  Put("pic.sj1", Scrambled(jpeg));
  platform::Surface layer(640, 480);
  EXPECT_EQ(LoadJpegIntoLayer(PictureForm::kRelative, "pic", layer), nullptr);
  EXPECT_EQ(FirstDifference(layer, Djpeg(jpeg), false), "");
  EXPECT_EQ(Get(kJpegWorkFile), jpeg);
  PictureBitmap bitmap = LoadPictureBitmap(PictureForm::kFull, "pic");
  ASSERT_NE(bitmap.bitmap, nullptr);
  EXPECT_EQ(FirstDifference(*bitmap.bitmap, Djpeg(jpeg)), "");
}

TEST_F(PictureFilesTest, FailedUnscrambleDoesNotShowTheOlderWorkFile) {
  // The work file holds an earlier picture; this one's stored file is empty, so its copy
  // fails. The earlier picture must not appear in its place.
  g.en_code = 1;
  Put(kJpegWorkFile, Jpeg());
  Put("empty.sj1", "");
  platform::Surface layer(640, 480);
  testing::internal::CaptureStderr();
  EXPECT_STREQ(LoadJpegIntoLayer(PictureForm::kRelative, "empty", layer), kJpegOpenFailedText);
  PictureBitmap bitmap = LoadPictureBitmap(PictureForm::kRelative, "empty");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(AllPixels(layer, 640, 480, mMask));
  EXPECT_TRUE(bitmap.found);
  EXPECT_EQ(bitmap.bitmap, nullptr);
  EXPECT_NE(err.find("empty.sj1"), std::string::npos) << err;
}

TEST_F(PictureFilesTest, JpegIntoALayer) {
  // Wider and taller than the layer: cut at 640 x 480.
  const std::string big = Jpeg(PutSource(TestPicture(700, 500), "big.ppm"));
  Put("big.sj1", big);
  platform::Surface layer(640, 480);
  EXPECT_EQ(LoadJpegIntoLayer(PictureForm::kRelative, "big", layer), nullptr);
  EXPECT_EQ(FirstDifference(layer, Djpeg(big), false), "");
  // Smaller: the rest of the layer keeps the mask colour.
  Put("small.sj1", Jpeg());
  EXPECT_EQ(LoadJpegIntoLayer(PictureForm::kRelative, "small", layer), nullptr);
  EXPECT_EQ(layer.Row(0)[61], mMask);
  EXPECT_EQ(layer.Row(37)[0], mMask);
  EXPECT_EQ(layer.Row(479)[639], mMask);
  // A missing file: the fill, and the open text.
  EXPECT_STREQ(LoadJpegIntoLayer(PictureForm::kRelative, "none", layer), kJpegOpenFailedText);
  EXPECT_TRUE(AllPixels(layer, 640, 480, mMask));
}

// Delivers a few rows of red and then fails, as a decode that breaks half-way does.
class FailingHalfWay : public platform::JpegDecoder {
 public:
  platform::JpegOutcome Decode(const uint8_t*, size_t, platform::JpegRowSink& sink) override {
    platform::JpegHeader header{640, 480, platform::JpegColorSpace::kRgb, 3};
    platform::JpegRowFormat format = platform::JpegRowFormat::kSamples;
    platform::JpegOutcome outcome;
    if (!sink.Begin(header, format)) return outcome;
    const int bytes = format == platform::JpegRowFormat::kRgbx ? 4 : 3;
    std::string row(640 * bytes, '\0');
    for (int x = 0; x < 640; ++x) row[bytes * x] = '\xFF';
    for (int y = 0; y < 100; ++y) sink.Row(y, reinterpret_cast<const uint8_t*>(row.data()));
    outcome.message = "broken half-way";
    return outcome;
  }
};

TEST_F(PictureFilesTest, JpegThatBreaksHalfWayLeavesTheMaskFill) {
  FailingHalfWay failing;
  platform::Plat().jpeg = &failing;
  Put("half.sj1", "bytes");
  platform::Surface layer(640, 480);
  testing::internal::CaptureStderr();
  EXPECT_STREQ(LoadJpegIntoLayer(PictureForm::kRelative, "half", layer), kJpegBrokenText);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(AllPixels(layer, 640, 480, mMask));
  EXPECT_NE(err.find("half.sj1"), std::string::npos);
  EXPECT_NE(err.find("broken half-way"), std::string::npos);
}

TEST_F(PictureFilesTest, BitmapIntoASurface) {
  platform::Surface strip(640, 160);
  strip.FillAll(0x1234);
  // Stored with its tag; smaller than asked: the rest of the asked area keeps the mask colour,
  // and outside the asked area the surface is as it was.
  Put("frame.sb1", Bitmap(100, 50, 0xFF0000));
  EXPECT_EQ(LoadBmpToSurface(PictureForm::kRelative, strip, "frame", 210, 160), 1);
  EXPECT_TRUE(AllPixels(strip, 100, 50, RgbToPixel(255, 0, 0)));
  EXPECT_EQ(strip.Row(0)[100], mMask);
  EXPECT_EQ(strip.Row(50)[0], mMask);
  EXPECT_EQ(strip.Row(159)[209], mMask);
  EXPECT_EQ(strip.Row(0)[210], 0x1234);
  // Larger than asked: only the asked area is copied. Plain bitmaps load too.
  Put("wide.sb1", Bitmap(700, 200, 0x00FF00, false));
  EXPECT_EQ(LoadBmpToSurface(PictureForm::kRelative, strip, "wide", 300, 100), 1);
  EXPECT_TRUE(AllPixels(strip, 300, 100, RgbToPixel(0, 255, 0)));
  EXPECT_EQ(strip.Row(100)[0], mMask);   // the first load's fill
  EXPECT_EQ(strip.Row(0)[300], 0x1234);  // outside both asked areas
  // Missing or not a picture: 0, with the asked area filled.
  Put("text.sb1", "not a bitmap");
  EXPECT_EQ(LoadBmpToSurface(PictureForm::kRelative, strip, "text", 640, 160), 0);
  EXPECT_TRUE(AllPixels(strip, 640, 160, mMask));
  strip.FillAll(0);
  EXPECT_EQ(LoadBmpToSurface(PictureForm::kFull, strip, "none", 640, 160), 0);
  EXPECT_TRUE(AllPixels(strip, 640, 160, mMask));
}

}  // namespace
}  // namespace tsumugi::test
