// Accuracy against libmpg123 on real streams: RMS difference at most 0.35 LSB and no sample
// more than 2 LSB away, in 16-bit units, with each build of the vectorised kernels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <tuple>

#include "audio/mpeg/stream_decode.h"
#include "audio/mpeg/vector_dispatch.h"
#include "mpg123_reference.h"
#include "test_streams.h"

namespace tsumugi::mpeg::test {
namespace {

using AccuracyCase = std::tuple<TestStream, KernelVariant>;

// Puts the processor's own choice of kernels back after each case.
class AccuracyTest : public ::testing::TestWithParam<AccuracyCase> {
 protected:
  void TearDown() override { UseKernelVariant(mDefault); }
  // Read while the fixture is being constructed, before the test body switches kernels, so it
  // holds the choice to go back to.
  const KernelVariant mDefault = ActiveKernelVariant();
};

TEST_P(AccuracyTest, MatchesReferenceWithinFullAccuracy) {
  const auto& [stream, variant] = GetParam();
  // Skipping comes before StreamFolder, so an unsupported variant does not set off the stream
  // generation.
  if (!UseKernelVariant(variant)) GTEST_SKIP() << "this processor lacks the kernel variant";
  const std::string& dir = StreamFolder();
  ASSERT_FALSE(dir.empty()) << "a stream generator (sox, lame, ffmpeg, twolame) failed";
  const std::string path = dir + "/" + stream.name;
  std::vector<uint8_t> bytes = ReadFile(path);
  ASSERT_FALSE(bytes.empty()) << path;

  auto decoder = std::make_unique<MpegDecoder>();
  std::vector<int16_t> ours;
  StreamSummary summary;
  ASSERT_TRUE(DecodeStream(*decoder, bytes.data(), bytes.size(), &ours, &summary));
  EXPECT_EQ(summary.stoppedAt, summary.dataEnd) << "stopped before the end of the stream";

  std::vector<float> reference;
  int channels = 0, rate = 0;
  ASSERT_TRUE(DecodeWithMpg123(path, &reference, &channels, &rate));
  EXPECT_EQ(channels, summary.format.channels);
  EXPECT_EQ(rate, summary.format.samplesPerSecond);
  // Both counts cover the interleaved samples of all channels. They must agree before the loop,
  // which indexes the reference by our length.
  ASSERT_EQ(ours.size(), reference.size());
  ASSERT_GT(ours.size(), 0u);

  double sum = 0.0, largest = 0.0, peak = 0.0;
  size_t worst = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    // The reference has full scale 1.0, so 0.25 becomes 8192 and an output of 8193 gives d = 1. It
    // is not rounded: ideal rounding alone leaves errors up to 0.5 and an RMS near 0.29, not far
    // below the limit of 0.35.
    double d = ours[i] - reference[i] * 32768.0;
    sum += d * d;
    if (std::fabs(d) > largest) {
      largest = std::fabs(d);
      worst = i;
    }
    peak = std::max(peak, std::fabs(static_cast<double>(reference[i])));
  }
  const double rms = std::sqrt(sum / static_cast<double>(ours.size()));
  std::printf("[ stream   ] %-34s %-8s frames %5zu  rms %.4f LSB  max %.3f LSB  peak %.2f\n",
              stream.name, variant == KernelVariant::kAvx2 ? "avx2" : "baseline", summary.frames,
              rms, largest, peak);
  // -3 dBFS is about 0.708 of full scale. A clamped 16-bit sample would differ from the unclamped
  // float and count as a decoding error.
  EXPECT_LT(peak, 0.71) << "the signal must stay below -3 dBFS so that clamping plays no part";
  EXPECT_LE(rms, 0.35);
  // Half of outputBytes is the number of 16-bit samples in a frame over all channels. With 4608
  // bytes that is 2304, so sample 5000 lies in frame 2, counting from 0.
  EXPECT_LE(largest, 2.0) << "at sample " << worst << " of frame "
                          << worst / static_cast<size_t>(summary.format.outputBytes / 2);
}

std::string CaseName(const ::testing::TestParamInfo<AccuracyCase>& info) {
  std::string name = std::get<0>(info.param).name;
  name += std::get<1>(info.param) == KernelVariant::kAvx2 ? "_avx2" : "_baseline";
  for (char& c : name) {
    // GoogleTest accepts only letters, digits and underscores in these names, so "l3_vbr_v2.mp3"
    // becomes l3_vbr_v2_mp3. The cast matters because isalnum is undefined for negative values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Streams, AccuracyTest,
                         ::testing::Combine(::testing::ValuesIn(TestStreams()),
                                            ::testing::Values(KernelVariant::kBaseline,
                                                              KernelVariant::kAvx2)),
                         CaseName);

}  // namespace
}  // namespace tsumugi::mpeg::test
