// The fast kernels against slow reference formulas: the synthesis filter bank against the
// direct 64 x 32 matrixing with its 1024-value FIFO, the IMDCT inside the hybrid filter bank
// against the direct transform, and the Huffman lookups against every code word. The vector
// kernels are checked in each of their builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "audio/mpeg/huffman_decode.h"
#include "audio/mpeg/huffman_tables.h"
#include "audio/mpeg/layer3_granule.h"
#include "audio/mpeg/layer3_tables.h"
#include "audio/mpeg/mpeg_decoder.h"
#include "audio/mpeg/synthesis.h"
#include "audio/mpeg/vector_dispatch.h"

namespace tsumugi::mpeg::test {
namespace {

// The synthesis window as the direct filter needs it (units of 2^-16, mirrored).
double DirectWindow(int i, const std::vector<double>& half) {
  if (i <= 256) return half[static_cast<size_t>(i)];
  return (i % 64 == 0 ? 1 : -1) * half[static_cast<size_t>(512 - i)];
}

// Runs a kernel test once per build of the kernels, restoring the processor's choice after.
class KernelTest : public ::testing::TestWithParam<KernelVariant> {
 protected:
  void SetUp() override {
    MpegDecoder::InitDecoder();
    if (!UseKernelVariant(GetParam())) GTEST_SKIP() << "this processor lacks the kernel variant";
  }
  void TearDown() override { UseKernelVariant(mDefault); }
  const KernelVariant mDefault = ActiveKernelVariant();
};

INSTANTIATE_TEST_SUITE_P(Variants, KernelTest,
                         ::testing::Values(KernelVariant::kBaseline, KernelVariant::kAvx2),
                         [](const ::testing::TestParamInfo<KernelVariant>& info) {
                           return info.param == KernelVariant::kAvx2 ? "avx2" : "baseline";
                         });

TEST_P(KernelTest, SynthesisMatchesTheDirectFilterBank) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> value(-0.02f, 0.02f);
  const int slots = 54;  // three granules of 18 slots: runs that are not whole vectors
  std::vector<float> input(static_cast<size_t>(slots) * 32);
  for (int t = 0; t < slots; ++t) {
    for (int k = 0; k < 32; ++k)
      input[static_cast<size_t>(t * 32 + k)] = k == 31 ? 0.0f : value(rng);
  }
  Synthesis fast;
  fast.Reset();
  std::vector<int16_t> out(static_cast<size_t>(slots) * 32);
  for (int t = 0; t < slots; t += 18) {
    fast.Run(0, reinterpret_cast<const float(*)[32]>(&input[static_cast<size_t>(t) * 32]), 18,
             out.data() + t * 32, 1);
  }

  // Direct form: V = N s with N[i][k] = cos((16 + i)(2k + 1) pi / 64) into a 1024-value FIFO,
  // U from it, W = U D, and 32 sums of 16. The window values themselves are checked by the
  // accuracy tests; here the same window tests the fast algorithm.
  std::vector<double> fifo(1024, 0.0);
  std::vector<double> half(257);
  static const int kHalf[257] = {
#include "synthesis_window_half.inc"
  };
  for (int i = 0; i < 257; ++i) half[static_cast<size_t>(i)] = kHalf[i] / 65536.0;
  int worst = 0;
  for (int t = 0; t < slots; ++t) {
    std::memmove(fifo.data() + 64, fifo.data(), sizeof(double) * 960);
    for (int i = 0; i < 64; ++i) {
      double v = 0.0;
      for (int k = 0; k < 32; ++k)
        v +=
            std::cos((16 + i) * (2 * k + 1) * M_PI / 64.0) * input[static_cast<size_t>(t * 32 + k)];
      fifo[static_cast<size_t>(i)] = v;
    }
    for (int j = 0; j < 32; ++j) {
      double sum = 0.0;
      for (int i = 0; i < 8; ++i) {
        sum += fifo[static_cast<size_t>(i * 128 + j)] * DirectWindow(i * 64 + j, half);
        sum += fifo[static_cast<size_t>(i * 128 + 96 + j)] * DirectWindow(i * 64 + 32 + j, half);
      }
      int expected = static_cast<int>(std::lround(sum * 32768.0));
      worst = std::max(worst, std::abs(expected - out[static_cast<size_t>(t * 32 + j)]));
    }
  }
  EXPECT_LE(worst, 1);
}

TEST_P(KernelTest, HybridMatchesTheDirectImdctForEveryBlockType) {
  const uint8_t headerBytes[4] = {0xFF, 0xFB, 0x90, 0x00};
  const FrameHeader h = ParseFrameHeader(headerBytes);
  const ScaleFactorBands& bands = kScaleFactorBands[0][0];
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  // Every block type, a mixed block, and spectra whose top is silent (fewer vectors to run).
  struct Case {
    int blockType;
    bool mixed;
    int count;
  };
  const Case cases[] = {{0, false, 576}, {1, false, 576}, {2, false, 576}, {3, false, 576},
                        {2, true, 576},  {0, false, 100}, {2, true, 40},   {2, false, 130}};
  for (const Case& c : cases) {
    const int blockType = c.blockType;
    GranuleInfo g;
    g.blockType = blockType;
    g.mixedBlock = c.mixed;
    float xr[576];
    for (int i = 0; i < 576; ++i) xr[i] = i < c.count ? value(rng) : 0.0f;
    alignas(32) float overlap[18][32] = {};
    alignas(32) float out[18][32];
    Hybrid(h, g, xr, c.count, overlap, out);
    double worst = 0.0;
    for (int sb = 0; sb < 32; ++sb) {
      double y[36] = {};
      if (blockType != 2 || (c.mixed && sb < 2)) {
        for (int i = 0; i < 36; ++i) {
          double s = 0.0;
          for (int k = 0; k < 18; ++k)
            s += xr[sb * 18 + k] * std::cos(M_PI / 72.0 * (2 * i + 1 + 18) * (2 * k + 1));
          y[i] = s * sLayer3.longWindow[blockType == 2 ? 0 : blockType][i] * (i < 9 ? 1 : -1);
        }
      } else {
        for (int w = 0; w < 3; ++w) {
          for (int i = 0; i < 12; ++i) {
            double s = 0.0;
            for (int k = 0; k < 6; ++k) {
              // Line k of subband sb in window w, from the short bands' storage order.
              int f = sb * 6 + k;
              int b = 0;
              while (bands.shortEdges[b + 1] <= f) ++b;
              int width = bands.shortEdges[b + 1] - bands.shortEdges[b];
              float x = xr[bands.shortEdges[b] * 3 + w * width + (f - bands.shortEdges[b])];
              s += x * std::cos(M_PI / 24.0 * (2 * i + 1 + 6) * (2 * k + 1));
            }
            y[6 + 6 * w + i] += s * std::sin(M_PI / 12.0 * (i + 0.5));
          }
        }
      }
      for (int i = 0; i < 18; ++i) {
        double expected = y[i] * ((sb & 1) && (i & 1) ? -1 : 1);
        worst = std::max(worst, std::fabs(expected - out[i][sb]));
        worst = std::max(worst, std::fabs(y[18 + i] - overlap[i][sb]));
      }
    }
    EXPECT_LT(worst, 1e-4) << "block type " << blockType << (c.mixed ? " mixed" : "") << ", values "
                           << c.count;
  }
}

TEST(Huffman, EveryCodeWordDecodesToItsValue) {
  MpegDecoder::InitDecoder();
  for (int t = 0; t < 34; ++t) {
    const bool quad = t >= 32;
    const HuffmanCodeTable& table = quad ? kQuadTables[t - 32] : kPairTables[t];
    if (table.size == 0) continue;
    const HuffmanLookup& lookup = quad ? QuadLookup(t - 32) : PairLookup(t);
    const int count = quad ? 16 : table.size * table.size;
    for (int i = 0; i < count; ++i) {
      uint8_t bytes[8] = {};
      uint64_t word = static_cast<uint64_t>(table.codes[i]) << (64 - table.lengths[i]);
      for (int b = 0; b < 8; ++b) bytes[b] = static_cast<uint8_t>(word >> (56 - 8 * b));
      BitReader reader(bytes, sizeof(bytes));
      reader.Refill();
      int expected = quad ? i : (i / table.size) << 4 | (i % table.size);
      ASSERT_EQ(DecodeHuffman(reader, lookup), expected) << "table " << t << " code " << i;
      ASSERT_EQ(reader.Position(), table.lengths[i]) << "table " << t << " code " << i;
    }
  }
}

}  // namespace
}  // namespace tsumugi::mpeg::test
