// Frame header parsing and the frame-length rules of the three layers.
#include "audio/mpeg/frame_header.h"

namespace tsumugi::mpeg {

namespace {

// Bit rates in kbit/s by [MPEG-2][layer - 1][index].
const int kBitRates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};

const int kSampleRates[2][4] = {{44100, 48000, 32000, 0}, {22050, 24000, 16000, 0}};

// The caller must have ruled out a zero sampleRate, which divides here. Fractions are dropped:
// MPEG-1 Layer III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes.
int BytesFor(const FrameHeader& h, int bitRate) {
  long bitsPerSecond = static_cast<long>(bitRate) * 1000;
  switch (h.layer) {
    case 1:
      return static_cast<int>(12 * bitsPerSecond / h.sampleRate) * 4;
    case 2:
      return static_cast<int>(144 * bitsPerSecond / h.sampleRate);
    default:
      // The factor is the samples per frame divided by 8 bits: 1152 / 8 = 144, and 576 / 8 = 72
      // for MPEG-2.
      return static_cast<int>((h.version == 1 ? 144 : 72) * bitsPerSecond / h.sampleRate);
  }
}

}  // namespace

FrameHeader ParseFrameHeader(const uint8_t* p) {
  FrameHeader h;
  h.version = (p[1] & 0x08) ? 1 : 2;
  int layerBits = (p[1] >> 1) & 3;
  // The field counts backwards: 3 is Layer I, 2 is Layer II and 1 is Layer III.
  h.layer = layerBits == 0 ? 0 : 4 - layerBits;
  h.protection = (p[1] & 1) == 0;
  h.bitRateIndex = p[2] >> 4;
  h.samplingIndex = (p[2] >> 2) & 3;
  h.padding = (p[2] >> 1) & 1;
  h.privateBit = p[2] & 1;
  h.mode = p[3] >> 6;
  h.modeExtension = (p[3] >> 4) & 3;
  h.copyright = (p[3] >> 3) & 1;
  h.original = (p[3] >> 2) & 1;
  h.emphasis = p[3] & 3;
  // Layer 0 has no table row and would index at -1; its bitRate stays 0.
  if (h.layer != 0) h.bitRate = kBitRates[h.version - 1][h.layer - 1][h.bitRateIndex];
  h.sampleRate = kSampleRates[h.version - 1][h.samplingIndex];
  return h;
}

bool IsDecodableHeader(const FrameHeader& h) {
  return h.layer != 0 && h.bitRate != 0 && h.sampleRate != 0;
}

int SamplesPerFrame(const FrameHeader& h) {
  if (h.layer == 1) return 384;
  if (h.layer == 3 && h.version == 2) return 576;
  return 1152;
}

int FrameBytesWithoutPadding(const FrameHeader& h) {
  if (!IsDecodableHeader(h)) return 0;
  return BytesFor(h, h.bitRate);
}

int FrameBytes(const FrameHeader& h) {
  if (!IsDecodableHeader(h)) return 0;
  return BytesFor(h, h.bitRate) + (h.padding ? (h.layer == 1 ? 4 : 1) : 0);
}

int LargestFrameBytes(const FrameHeader& h) {
  if (!IsDecodableHeader(h)) return 0;
  // Index 14 holds the highest rate of every row. MPEG-1 Layer III at 44100 Hz gives 1044 + 1 =
  // 1045 bytes.
  return BytesFor(h, kBitRates[h.version - 1][h.layer - 1][14]) + (h.layer == 1 ? 4 : 1);
}

bool SameStream(const FrameHeader& a, const FrameHeader& b) {
  // Bit rate and padding may differ between frames of one stream, and a change from stereo to
  // joint stereo keeps two channels, so none of these is compared.
  return a.version == b.version && a.layer == b.layer && a.samplingIndex == b.samplingIndex &&
         ChannelCount(a) == ChannelCount(b);
}

}  // namespace tsumugi::mpeg
