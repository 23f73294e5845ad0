// Wave files before their decoders see them: RIFF sizes that claim more than the file holds are
// cut to what it holds, so that such a file decodes as the truncated file it is, and sampling
// rates beyond what the resamplers convert are refused by SDL and FFmpeg alike.
#include "platform/sdl/wave_file_decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ffmpeg/ffmpeg_audio_file.h"
#include "support/temp_folder.h"

namespace tsumugi::platform {
namespace {

void Put32(std::string& bytes, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
}

uint32_t Get32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

// An 8-bit mono PCM file at `rate` Hz: RIFF size, a "LIST" chunk of listSize bytes (none when
// 0) and a data chunk that declares dataSize bytes but holds `samples` bytes.
std::string Wave(uint32_t riffSize, uint32_t listSize, uint32_t dataSize, uint32_t samples,
                 uint32_t rate = 8000) {
  std::string w = "RIFF";
  Put32(w, riffSize);
  w += "WAVEfmt ";
  Put32(w, 16);
  w += std::string("\x01\x00\x01\x00", 4);  // PCM, one channel
  Put32(w, rate);
  Put32(w, rate);
  w += std::string("\x01\x00\x08\x00", 4);  // one byte a frame, 8 bits
  if (listSize > 0) {
    w += "LIST";
    Put32(w, listSize);
    w += std::string(listSize + (listSize & 1), 'i');
  }
  w += "data";
  Put32(w, dataSize);
  for (uint32_t i = 0; i < samples; ++i) w.push_back(static_cast<char>(0x80 + (i % 32)));
  return w;
}

// The fault: a file of a few dozen bytes whose data chunk claimed 0xFFFF0050 bytes had SDL
// reserve 4 GB before reading them.
TEST(WaveFileDecodeTest, DataChunkClaimingGigabytesIsCutToTheFileAndDecodesWhatIsThere) {
  std::string wave = Wave(116, 0, 0xFFFF0050u, 80);
  ASSERT_TRUE(ChunksOverrunFile(wave));
  CutChunksToFile(wave);
  EXPECT_FALSE(ChunksOverrunFile(wave));
  EXPECT_EQ(Get32(wave, 40), 80u);

  DecodedWave decoded;
  ASSERT_TRUE(DecodeWaveBytesWithSdl(Wave(116, 0, 0xFFFF0050u, 80), decoded));
  EXPECT_EQ(decoded.sourceRate, 8000);
  EXPECT_EQ(decoded.sourceFrames, 80u);
}

TEST(WaveFileDecodeTest, OnlySizesPastTheEndOfTheFileAreCut) {
  const struct {
    const char* what;
    std::string wave;
    std::string cut;
  } cases[] = {
      {"whole file", Wave(128, 3, 80, 80), Wave(128, 3, 80, 80)},
      {"RIFF size too large", Wave(0xFFFFFFFFu, 0, 80, 80), Wave(116, 0, 80, 80)},
      {"odd chunk before an oversized one", Wave(128, 3, 1000, 80), Wave(128, 3, 80, 80)},
      {"chunk larger than the rest", Wave(132, 20, 80, 0).substr(0, 50),
       Wave(42, 6, 80, 0).substr(0, 50)},
      // The fault: SDL reads a file starting at "WAVE" too, and reserved the 4 GB its data
      // chunk claimed.
      {"no RIFF header", Wave(128, 3, 1000, 80).substr(8), Wave(128, 3, 80, 80).substr(8)},
      {"not RIFF", "RIFX" + Wave(116, 0, 1000, 80).substr(4),
       "RIFX" + Wave(116, 0, 1000, 80).substr(4)},
  };
  for (const auto& c : cases) {
    std::string wave = c.wave;
    CutChunksToFile(wave);
    EXPECT_EQ(wave, c.cut) << c.what;
    EXPECT_EQ(ChunksOverrunFile(c.wave), c.wave != c.cut) << c.what;
  }
}

// The fault: a file of 73 bytes claiming 1 777 532 960 Hz went past SDL to FFmpeg, whose
// resampler then took more than a minute and 2.5 GB to build its filter.
TEST(WaveFileDecodeTest, RatesBeyondTheResamplersAreRefusedByBothDecoders) {
  const test::TempFolder folder("wave_rate");
  ASSERT_TRUE(folder.Ok());
  const struct {
    uint32_t rate;
    bool decodes;
  } cases[] = {
      {kMinSourceRate, true},      {kMaxSourceRate, true}, {kMinSourceRate - 1, false},
      {kMaxSourceRate + 1, false}, {1777532960u, false},
  };
  for (const auto& c : cases) {
    folder.Put("w.wav", Wave(124, 0, 80, 80, c.rate));
    DecodedWave decoded;
    EXPECT_EQ(DecodeWaveFile(folder.At("w.wav"), decoded), c.decodes) << c.rate;
    std::vector<float> mix;
    if (!c.decodes) {
      EXPECT_FALSE(DecodeFfmpegAudioFile(folder.At("w.wav"), mix, 44100)) << c.rate;
    }
  }
}

}  // namespace
}  // namespace tsumugi::platform
