// The libjpeg decoding service: the header it reports, rows as samples and as four-byte pixels,
// a sink that refuses or stops, warnings counted, fatal errors and scan floods ended cleanly.
#include "platform/jpeg/libjpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace tsumugi::platform {
namespace {

// Records what the decoder hands over; refuses at Begin or stops after a row when told to.
class RecordingSink : public JpegRowSink {
 public:
  // The header is stored before the answer is given, so it can be inspected even when the decode
  // is refused or breaks off later.
  bool Begin(const JpegHeader& h, JpegRowFormat& format) override {
    header = h;
    ++begins;
    format = wanted;
    return !refuse;
  }
  bool Row(int y, const uint8_t* row) override {
    // Four-byte pixels take 4 bytes whatever the component count; samples take one byte per
    // component. A colour row of 40 pixels is 160 bytes or 120, a grey one 160 or 40.
    const size_t bytes = static_cast<size_t>(header.width) *
                         (wanted == JpegRowFormat::kRgbx ? 4 : header.components);
    rows.emplace_back(row, row + bytes);
    ys.push_back(y);
    // The row that triggers the stop has already been recorded: stopAfter = 4 keeps rows 0 to 4,
    // five in all. A negative value never stops.
    return stopAfter < 0 || y < stopAfter;
  }

  JpegRowFormat wanted = JpegRowFormat::kSamples;
  bool refuse = false;
  int stopAfter = -1;
  int begins = 0;
  JpegHeader header;
  std::vector<std::vector<uint8_t>> rows;
  std::vector<int> ys;
};

// Makes real JPEG files by running the cjpeg command on a small generated picture, so that program
// has to be on the path. Each test varies the cjpeg options or damages the bytes afterwards.
class LibjpegDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mFolder.Ok());
    // A binary PPM: width, height and the maximum value as text, then three bytes per pixel. The
    // 30 rows of 40 pixels must match this header.
    std::string ppm = "P6\n40 30\n255\n";
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        ppm.push_back(static_cast<char>(x * 6));
        ppm.push_back(static_cast<char>(y * 8));
        // x ^ y reaches 63 (34 ^ 29), and 63 * 5 = 315 wraps to 59 in the cast; the other two
        // channels stay below 255. The abrupt pattern gives the encoder detail to store.
        ppm.push_back(static_cast<char>((x ^ y) * 5));
      }
    }
    mFolder.Put("src.ppm", ppm);
  }
  std::string Cjpeg(const std::string& arguments) {
    // Each call overwrites the same file. The bytes are returned as a string, so results of
    // earlier calls stay usable.
    const std::string out = mFolder.At("out.jpg");
    const std::string command =
        "cjpeg " + arguments + " -outfile " + out + " " + mFolder.At("src.ppm");
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns a string.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return mFolder.Get("out.jpg");
  }
  JpegOutcome Decode(const std::string& bytes, RecordingSink& sink) {
    return mDecoder.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sink);
  }

  test::TempFolder mFolder{"libjpeg"};
  LibjpegDecoder mDecoder;
};

TEST_F(LibjpegDecoderTest, HeaderAndRowsInBothFormats) {
  const std::string colour = Cjpeg("-quality 90");
  RecordingSink samples;
  JpegOutcome outcome = Decode(colour, samples);
  EXPECT_EQ(outcome.status, JpegStatus::kComplete);
  EXPECT_EQ(outcome.warnings, 0);
  EXPECT_EQ(samples.header.width, 40);
  EXPECT_EQ(samples.header.height, 30);
  EXPECT_EQ(samples.header.colorSpace, JpegColorSpace::kRgb);
  EXPECT_EQ(samples.header.components, 3);
  ASSERT_EQ(samples.rows.size(), 30u);
  // Rows must arrive from the top down, with none skipped or repeated.
  for (int y = 0; y < 30; ++y) EXPECT_EQ(samples.ys[y], y);

  // Four-byte rows hold the same samples, for grey pictures too.
  RecordingSink pixels;
  pixels.wanted = JpegRowFormat::kRgbx;
  EXPECT_EQ(Decode(colour, pixels).status, JpegStatus::kComplete);
  ASSERT_EQ(pixels.rows.size(), 30u);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      for (int c = 0; c < 3; ++c) {
        // The same sample sits at 4 * x + c in one format and 3 * x + c in the other. The fourth
        // byte of a pixel is not compared.
        ASSERT_EQ(pixels.rows[y][4 * x + c], samples.rows[y][3 * x + c]) << x << "," << y;
      }
    }
  }

  const std::string greyFile = Cjpeg("-grayscale");
  RecordingSink grey;
  EXPECT_EQ(Decode(greyFile, grey).status, JpegStatus::kComplete);
  EXPECT_EQ(grey.header.colorSpace, JpegColorSpace::kGray);
  EXPECT_EQ(grey.header.components, 1);
  RecordingSink greyPixels;
  greyPixels.wanted = JpegRowFormat::kRgbx;
  EXPECT_EQ(Decode(greyFile, greyPixels).status, JpegStatus::kComplete);
  ASSERT_EQ(greyPixels.rows.size(), 30u);
  // Byte 37 of row 7 is the second channel of pixel 9; it must repeat the single grey sample of
  // that pixel.
  EXPECT_EQ(greyPixels.rows[7][4 * 9 + 1], grey.rows[7][9]);
}

TEST_F(LibjpegDecoderTest, SinkRefusesOrStops) {
  const std::string bytes = Cjpeg("-progressive");
  RecordingSink refusing;
  refusing.refuse = true;
  EXPECT_EQ(Decode(bytes, refusing).status, JpegStatus::kRefused);
  EXPECT_TRUE(refusing.rows.empty());
  RecordingSink stopping;
  stopping.stopAfter = 4;
  EXPECT_EQ(Decode(bytes, stopping).status, JpegStatus::kStopped);
  EXPECT_EQ(stopping.rows.size(), 5u);
}

TEST_F(LibjpegDecoderTest, CorruptDataWarnsAndBrokenDataEndsTheDecode) {
  const std::string bytes = Cjpeg("-quality 90");
  RecordingSink cut;
  // Cutting off the last quarter leaves the headers whole but the picture data short. The decode
  // must still deliver all 30 rows and report the damage as warnings, not as a failure.
  const JpegOutcome warned = Decode(bytes.substr(0, bytes.size() * 3 / 4), cut);
  EXPECT_EQ(warned.status, JpegStatus::kComplete);
  EXPECT_GT(warned.warnings, 0);
  EXPECT_EQ(cut.rows.size(), 30u);

  // Nothing at all, bytes without a JPEG start marker, a file cut off inside its headers, and a
  // start marker followed directly by the end marker.
  const std::string broken[] = {"", "not a JPEG at all", bytes.substr(0, 20),
                                std::string("\xFF\xD8\xFF\xD9", 4)};
  for (const std::string& b : broken) {
    RecordingSink sink;
    const JpegOutcome outcome = Decode(b, sink);
    EXPECT_EQ(outcome.status, JpegStatus::kBroken) << b.size();
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_TRUE(sink.rows.empty());
  }
}

TEST_F(LibjpegDecoderTest, FloodOfScansIsEnded) {
  // The last scan of a progressive file repeated until there are more than the limit.
  const std::string bytes = Cjpeg("-progressive");
  // FF DA opens a scan and FF D9 ends the file. Inside compressed data an FF byte is followed by a
  // stuffed zero or a restart marker, so neither pair can turn up there by chance.
  const size_t lastScan = bytes.rfind("\xFF\xDA");
  const size_t end = bytes.rfind("\xFF\xD9");
  ASSERT_NE(lastScan, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  std::string flood = bytes.substr(0, end);
  // kMaxScans copies come on top of the scans the file already has, so the total passes the limit
  // however many cjpeg wrote.
  for (int i = 0; i < LibjpegDecoder::kMaxScans; ++i) {
    flood += bytes.substr(lastScan, end - lastScan);
  }
  flood += "\xFF\xD9";
  RecordingSink sink;
  const JpegOutcome outcome = Decode(flood, sink);
  EXPECT_EQ(outcome.status, JpegStatus::kBroken);
  // The text of the message tells this ending apart from other causes that also give kBroken.
  EXPECT_NE(outcome.message.find("scans"), std::string::npos) << outcome.message;
}

TEST_F(LibjpegDecoderTest, PictureNeedingTooMuchMemoryIsEnded) {
  // A progressive file keeps every coefficient: 16000 x 16000 would need 1.5 GB.
  std::string bytes = Cjpeg("-progressive");
  // FF C2 starts the frame header of a progressive file. After the marker come two length bytes
  // and one precision byte, so the height is at offsets 5 and 6 and the width at 7 and 8, high
  // byte first: 16000 is 3E 80.
  const size_t sof = bytes.find("\xFF\xC2");
  ASSERT_NE(sof, std::string::npos);
  bytes[sof + 5] = bytes[sof + 7] = static_cast<char>(16000 >> 8);
  bytes[sof + 6] = bytes[sof + 8] = static_cast<char>(16000 & 0xFF);
  RecordingSink sink;
  const JpegOutcome outcome = Decode(bytes, sink);
  EXPECT_EQ(outcome.status, JpegStatus::kBroken);
  // The width can have come only through Begin, so the sink saw the header before the decode was
  // ended, yet no row followed.
  EXPECT_EQ(sink.header.width, 16000);
  EXPECT_TRUE(sink.rows.empty());
}

}  // namespace
}  // namespace tsumugi::platform
