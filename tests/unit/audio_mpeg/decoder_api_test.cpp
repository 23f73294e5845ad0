// The decoder's operations as the player uses them: header search, output format, framing
// (constant and variable bit rate), refusal of what is not a frame, and the bit reservoir.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "audio/mpeg/mpeg_decoder.h"
#include "audio/mpeg/stream_decode.h"
#include "test_streams.h"

namespace tsumugi::mpeg::test {
namespace {

// Exercises the MPEG decoder one operation at a time, with hand-made headers for the search and
// format calls and generated streams for the rest. The stream tests load a file with Stream and
// pass it to FrameLengths, which finds the first header, starts the decoder and returns the frame
// sizes. Callers add these sizes to the first offset to reach a chosen frame, and can go on to
// DecodeFrame with the same decoder, since it is already started. If stream generation failed, the
// loaded data is empty, and the tests assert against that before using it.
struct SearchCase {
  const char* what;
  std::vector<uint8_t> bytes;
  bool found;
  size_t offset;
};

TEST(FindFrameHeader, FindsTheFirstDecodableSync) {
  const std::vector<SearchCase> cases = {
      {"header at the start", {0xFF, 0xFB, 0x90, 0x00}, true, 0},
      {"after junk", {0x00, 0x12, 0xFF, 0x00, 0x7F, 0xFF, 0xFB, 0x90, 0x44}, true, 5},
      {"reserved layer skipped", {0xFF, 0xF9, 0x90, 0x00, 0xFF, 0xFD, 0x90, 0x00}, true, 4},
      {"forbidden bit rate skipped", {0xFF, 0xFB, 0xF0, 0x00, 0xFF, 0xFB, 0x90, 0x00}, true, 4},
      {"reserved sampling frequency skipped",
       {0xFF, 0xFB, 0x9C, 0x00, 0xFF, 0xFB, 0x90, 0x00},
       true,
       4},
      {"11-bit sync of MPEG-2.5 is not a frame", {0xFF, 0xE3, 0x90, 0x00}, false, 0},
      {"free format is not supported", {0xFF, 0xFB, 0x00, 0x00}, false, 0},
      {"header cut off", {0x00, 0xFF, 0xFB, 0x90}, false, 0},
      {"empty", {}, false, 0},
  };
  for (const SearchCase& c : cases) {
    // No case expects 99, so an offset that was not written cannot pass for a right one.
    size_t offset = 99;
    FrameHeader h;
    EXPECT_EQ(MpegDecoder::FindFrameHeader(c.bytes.data(), c.bytes.size(), &offset, &h), c.found)
        << c.what;
    if (c.found) {
      EXPECT_EQ(offset, c.offset) << c.what;
    }
  }
}

TEST(OutputFormat, GivesChannelsRateFrameSizesAndOutputBytes) {
  struct Case {
    uint8_t header[4];
    int channels, rate, frameBytes, largest, outputBytes;
  };
  const Case cases[] = {
      {{0xFF, 0xFB, 0x90, 0x00}, 2, 44100, 417, 1045, 4608},  // Layer III 128k stereo
      {{0xFF, 0xF3, 0x80, 0xC0}, 1, 22050, 208, 523, 1152},   // MPEG-2 Layer III 64k mono
      {{0xFF, 0xFD, 0xA4, 0x40}, 2, 48000, 576, 1153, 4608},  // Layer II 192k joint stereo
      {{0xFF, 0xFF, 0xC0, 0x00}, 2, 44100, 416, 488, 1536},   // Layer I 384k stereo
  };
  for (const Case& c : cases) {
    FrameHeader h = ParseFrameHeader(c.header);
    StreamFormat f;
    ASSERT_TRUE(MpegDecoder::OutputFormat(h, &f));
    EXPECT_EQ(f.channels, c.channels);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.samplesPerSecond, c.rate);
    EXPECT_EQ(f.frameBytes, c.frameBytes);
    EXPECT_EQ(f.largestFrameBytes, c.largest);
    EXPECT_EQ(f.outputBytes, c.outputBytes);
  }
  const uint8_t reservedLayer[4] = {0xFF, 0xF9, 0x90, 0x00};
  StreamFormat f;
  EXPECT_FALSE(MpegDecoder::OutputFormat(ParseFrameHeader(reservedLayer), &f));
}

std::vector<uint8_t> Stream(const char* name) {
  const std::string& dir = StreamFolder();
  return dir.empty() ? std::vector<uint8_t>() : ReadFile(dir + "/" + name);
}

// Frame lengths by walking the headers from the first one.
std::vector<size_t> FrameLengths(MpegDecoder& d, const std::vector<uint8_t>& s, size_t* first) {
  FrameHeader h;
  EXPECT_TRUE(MpegDecoder::FindFrameHeader(s.data(), s.size(), first, &h));
  EXPECT_TRUE(d.StartDecoder(h));
  std::vector<size_t> lengths;
  for (size_t pos = *first; pos < s.size();) {
    size_t n = d.FrameLength(s.data() + pos, s.size() - pos);
    // A length of 0 would keep pos in place for good, so the walk ends there. The total then falls
    // short of the file size, which the framing test notices.
    if (n == 0) break;
    lengths.push_back(n);
    pos += n;
  }
  return lengths;
}

TEST(Framing, EachFrameTakesItsLengthFromItsOwnHeader) {
  for (const char* name : {"l3_128kbps_stereo.mp3", "l3_vbr_v2.mp3", "l3_lsf_22k_vbr.mp3"}) {
    std::vector<uint8_t> s = Stream(name);
    ASSERT_FALSE(s.empty()) << name;
    auto d = std::make_unique<MpegDecoder>();
    size_t first = 0;
    std::vector<size_t> lengths = FrameLengths(*d, s, &first);
    size_t total = 0;
    for (size_t n : lengths) total += n;
    EXPECT_EQ(first + total, s.size()) << name << ": the frames cover the whole file";
    std::set<size_t> distinct(lengths.begin(), lengths.end());
    if (std::string(name).find("vbr") != std::string::npos) {
      // Padding alone already gives two different lengths, so it takes more than two to show that
      // the bit rate varies.
      EXPECT_GT(distinct.size(), 2u) << name << " is not of variable bit rate";
    } else {
      // Constant bit rate: the first frame's length, one byte more with padding.
      EXPECT_LE(distinct.size(), 2u);
      EXPECT_LE(*distinct.rbegin() - *distinct.begin(), 1u);
    }
    std::vector<int16_t> pcm;
    StreamSummary summary;
    // A fresh decoder is used, so decoding does not depend on the state left by the walk.
    auto d2 = std::make_unique<MpegDecoder>();
    ASSERT_TRUE(DecodeStream(*d2, s.data(), s.size(), &pcm, &summary));
    EXPECT_EQ(summary.frames, lengths.size()) << name << ": every frame decodes";
  }
}

TEST(DecodeFrame, ConsumesNothingWhereNoWholeFrameOfTheStreamBegins) {
  std::vector<uint8_t> s = Stream("l3_128kbps_stereo.mp3");
  ASSERT_FALSE(s.empty());
  auto d = std::make_unique<MpegDecoder>();
  size_t first = 0;
  std::vector<size_t> lengths = FrameLengths(*d, s, &first);
  ASSERT_GT(lengths.size(), 3u);
  std::vector<int16_t> pcm(1152 * 2);
  // The second frame, whose length is lengths[1]. The attempts below all use it or an altered
  // copy.
  const uint8_t* frame = s.data() + first + lengths[0];
  // Not at a sync, one byte short of the frame, a frame of another stream (mono, 48 kHz).
  EXPECT_EQ(d->DecodeFrame(frame + 1, 2000, pcm.data()).consumed, 0u);
  EXPECT_EQ(d->DecodeFrame(frame, lengths[1] - 1, pcm.data()).consumed, 0u);
  std::vector<uint8_t> other(frame, frame + lengths[1]);
  // Both mode bits set mean a single channel, while the decoder was started for stereo.
  other[3] |= 0xC0;
  EXPECT_EQ(d->DecodeFrame(other.data(), other.size(), pcm.data()).consumed, 0u);
  other.assign(frame, frame + lengths[1]);
  // Replaces the two sampling frequency bits with 01, which is 48 kHz. Such a frame would be 384
  // bytes long and fit in the buffer, so it is refused for its format and not for its size.
  other[2] = static_cast<uint8_t>((other[2] & 0xF3) | 0x04);
  EXPECT_EQ(d->DecodeFrame(other.data(), other.size(), pcm.data()).consumed, 0u);
  // After four refusals the unchanged frame is still accepted, so a refused call does not spoil
  // the decoder for the next one.
  DecodeResult r = d->DecodeFrame(frame, lengths[1], pcm.data());
  EXPECT_EQ(r.consumed, lengths[1]);
  EXPECT_EQ(r.produced, 4608u);
}

bool AllZero(const std::vector<int16_t>& v) {
  for (int16_t x : v) {
    if (x != 0) return false;
  }
  return true;
}

TEST(BitReservoir, FrameWithoutItsEarlierMainDataIsSilentAndResetEmptiesIt) {
  std::vector<uint8_t> s = Stream("l3_128kbps_stereo.mp3");
  ASSERT_FALSE(s.empty());
  auto d = std::make_unique<MpegDecoder>();
  size_t first = 0;
  std::vector<size_t> lengths = FrameLengths(*d, s, &first);
  // Start in the middle, as after a seek, at a frame that reaches back into earlier ones.
  size_t pos = first;
  for (int i = 0; i < 40; ++i) pos += lengths[static_cast<size_t>(i)];
  // The loop below moves on until the 9-bit back reference is not 0. It is read right after the
  // four header bytes, as byte 4 and the top bit of byte 5: 0x01 followed by a set bit gives 3. A
  // frame with 0 needs no earlier data and would not test the reservoir.
  size_t i = 40;
  while (i < lengths.size() && ((s[pos + 4] << 1) | (s[pos + 5] >> 7)) == 0) pos += lengths[i++];
  // The test decodes six frames from here, so this margin keeps every lengths[i] in range.
  ASSERT_LT(i + 10, lengths.size());
  const size_t seekPos = pos;
  const size_t seekIndex = i;

  std::vector<int16_t> pcm(1152 * 2);
  // Decodes one frame, moves pos and i on together and tells whether the output was silent. A
  // silent frame must still be consumed whole, or the position would be lost.
  auto decodeNext = [&]() {
    DecodeResult r = d->DecodeFrame(s.data() + pos, s.size() - pos, pcm.data());
    EXPECT_EQ(r.consumed, lengths[i]);
    pos += lengths[i++];
    return AllZero(pcm);
  };
  EXPECT_TRUE(decodeNext());
  // Once the reservoir holds what the frames refer to, they decode again.
  for (int k = 0; k < 4; ++k) decodeNext();
  EXPECT_FALSE(decodeNext());

  d->ResetDecoder();
  pos = seekPos;
  i = seekIndex;
  // The same frame was silent on the first visit because the reservoir was empty. It is silent
  // again only if the reset dropped what the later frames had stored.
  EXPECT_TRUE(decodeNext());
}

}  // namespace
}  // namespace tsumugi::mpeg::test
