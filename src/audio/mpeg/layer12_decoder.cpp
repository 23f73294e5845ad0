// Layers I and II: bit allocation, scale factors and requantisation of the subband samples,
// which then go through the synthesis filter bank.
#include "audio/mpeg/layer12_decoder.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "audio/mpeg/bit_reader.h"

namespace tsumugi::mpeg {

namespace {

// Scale factors 2^(1 - i/3); index 63 is not a valid code and stays 0.
float sScaleFactors[64];

// A quantisation class of Layer II: its levels, whether three samples share one code word,
// and the bits of a sample (or of the shared code word).
struct QuantClass {
  int levels;
  bool grouped;
  int bits;
};

const QuantClass kClasses[17] = {
    {3, true, 5},       {5, true, 7},      {7, false, 3},     {9, true, 10},     {15, false, 4},
    {31, false, 5},     {63, false, 6},    {127, false, 7},   {255, false, 8},   {511, false, 9},
    {1023, false, 10},  {2047, false, 11}, {4095, false, 12}, {8191, false, 13}, {16383, false, 14},
    {32767, false, 15}, {65535, false, 16}};

// One subband's allocation: the allocation field's width and the class of each non-zero code.
struct AllocationRow {
  int bits;
  int8_t classes[15];
};

// Classes: 0=3, 1=5, 2=7, 3=9, 4=15, 5=31, 6=63, 7=127, 8=255, 9=511, 10=1023, ... 16=65535 levels.
const AllocationRow kRowHigh4 = {4, {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
const AllocationRow kRowMid4 = {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16}};
const AllocationRow kRowMid3 = {3, {0, 1, 2, 3, 4, 5, 16}};
const AllocationRow kRowMid2 = {2, {0, 1, 16}};
const AllocationRow kRowLow4 = {4, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
const AllocationRow kRowLow3 = {3, {0, 1, 3, 4, 5, 6, 7}};
const AllocationRow kRowLsf4 = {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
const AllocationRow kRowLsf2 = {2, {0, 1, 3}};

struct AllocationTable {
  int subbands;
  const AllocationRow* rows[32];
};

// The five allocation tables: MPEG-1 high rates (27 and 30 subbands), MPEG-1 low rates (8 and
// 12 subbands) and the MPEG-2 table.
AllocationTable sTables[5];

void FillTable(AllocationTable& t, int subbands,
               std::initializer_list<std::pair<int, const AllocationRow*>> spans) {
  t.subbands = subbands;
  int sb = 0;
  for (const auto& [count, row] : spans) {
    for (int i = 0; i < count; ++i) t.rows[sb++] = row;
  }
}

// The three codes of each grouped code word of classes 0, 1 and 3 (3, 5 and 9 levels),
// 4 bits each, first code lowest: a lookup instead of two divisions per sample.
uint16_t sUngroup3[32], sUngroup5[128], sUngroup9[1024];
uint16_t* const kUngrouped[4] = {sUngroup3, sUngroup5, nullptr, sUngroup9};

// Requantisation of a code c of a class with L levels: (2c - (L - 1)) / L = c * kStep - kOffset.
float sStep[17], sOffset[17];
float sLayer1Step[17], sLayer1Offset[17];

void BuildAll() {
  for (int i = 0; i < 63; ++i) sScaleFactors[i] = static_cast<float>(std::pow(2.0, 1.0 - i / 3.0));
  sScaleFactors[63] = 0.0f;
  for (int c = 0; c < 17; ++c) {
    double levels = kClasses[c].levels;
    sStep[c] = static_cast<float>(2.0 / levels);
    sOffset[c] = static_cast<float>((levels - 1.0) / levels);
  }
  for (int bits = 2; bits <= 16; ++bits) {
    double levels = (1 << bits) - 1;
    sLayer1Step[bits] = static_cast<float>(2.0 / levels);
    sLayer1Offset[bits] = static_cast<float>((levels - 1.0) / levels);
  }
  for (int c : {0, 1, 3}) {
    const uint32_t levels = static_cast<uint32_t>(kClasses[c].levels);
    for (uint32_t word = 0; word < (1u << kClasses[c].bits); ++word) {
      // Words past levels^3 are not valid codes; they split as the divisions would.
      uint32_t rest = word;
      uint32_t split = 0;
      for (int j = 0; j < 3; ++j) {
        split |= (rest % levels) << (4 * j);
        rest /= levels;
      }
      kUngrouped[c][word] = static_cast<uint16_t>(split);
    }
  }
  FillTable(sTables[0], 27, {{3, &kRowHigh4}, {8, &kRowMid4}, {12, &kRowMid3}, {4, &kRowMid2}});
  FillTable(sTables[1], 30, {{3, &kRowHigh4}, {8, &kRowMid4}, {12, &kRowMid3}, {7, &kRowMid2}});
  FillTable(sTables[2], 8, {{2, &kRowLow4}, {6, &kRowLow3}});
  FillTable(sTables[3], 12, {{2, &kRowLow4}, {10, &kRowLow3}});
  FillTable(sTables[4], 30, {{4, &kRowLsf4}, {7, &kRowLow3}, {19, &kRowLsf2}});
}

const AllocationTable& SelectTable(const FrameHeader& h) {
  if (h.version == 2) return sTables[4];
  int perChannel = h.bitRate / ChannelCount(h);
  if (perChannel <= 48) return h.sampleRate == 32000 ? sTables[3] : sTables[2];
  if (h.sampleRate == 48000 || perChannel <= 80) return sTables[0];
  return sTables[1];
}

int JointBound(const FrameHeader& h) {
  if (h.mode == kSingleChannel) return 0;
  return h.mode == kJointStereo ? (h.modeExtension + 1) * 4 : 32;
}

}  // namespace

void BuildLayer12Tables() {
  static std::once_flag once;
  std::call_once(once, BuildAll);
}

void Layer12Decoder::DecodeFrame(const FrameHeader& h, const uint8_t* frame, int frameBytes,
                                 Synthesis& synthesis, int16_t* out) {
  const int start = kHeaderBytes + (h.protection ? 2 : 0);
  const uint8_t* data = frame + start;
  const int bytes = frameBytes > start ? frameBytes - start : 0;
  std::memset(mSlots, 0, sizeof(mSlots));
  int slots;
  if (h.layer == 1) {
    DecodeLayer1(h, data, bytes);
    slots = 12;
  } else {
    DecodeLayer2(h, data, bytes);
    slots = 36;
  }
  const int channels = ChannelCount(h);
  for (int ch = 0; ch < channels; ++ch) {
    for (int done = 0; done < slots; done += 18) {
      int run = slots - done < 18 ? slots - done : 18;
      synthesis.Run(ch, mSlots[ch] + done, run, out + done * 32 * channels + ch, channels);
    }
  }
}

void Layer12Decoder::DecodeLayer1(const FrameHeader& h, const uint8_t* data, int bytes) {
  BitReader r(data, static_cast<size_t>(bytes));
  const int channels = ChannelCount(h);
  const int bound = channels == 1 ? 32 : JointBound(h);
  int allocation[2][32] = {};
  int scale[2][32] = {};
  for (int sb = 0; sb < 32; ++sb) {
    if (sb < bound) {
      for (int ch = 0; ch < channels; ++ch) allocation[ch][sb] = static_cast<int>(r.Read(4));
    } else {
      allocation[0][sb] = allocation[1][sb] = static_cast<int>(r.Read(4));
    }
  }
  // Allocation 15 is forbidden; such a subband stays silent but its samples are still skipped.
  for (int sb = 0; sb < 32; ++sb) {
    for (int ch = 0; ch < channels; ++ch) {
      if (allocation[ch][sb]) scale[ch][sb] = static_cast<int>(r.Read(6));
    }
  }
  for (int s = 0; s < 12; ++s) {
    for (int sb = 0; sb < 32; ++sb) {
      const int shared = sb >= bound ? 1 : channels;
      for (int ch = 0; ch < shared; ++ch) {
        const int a = allocation[ch][sb];
        if (!a) continue;
        const int bits = a + 1;
        const uint32_t code = r.Read(bits);
        if (a == 15 || sb == 31) continue;
        const float fraction = static_cast<float>(code) * sLayer1Step[bits] - sLayer1Offset[bits];
        if (sb >= bound) {
          for (int c = 0; c < channels; ++c)
            mSlots[c][s][sb] = fraction * sScaleFactors[scale[c][sb]];
        } else {
          mSlots[ch][s][sb] = fraction * sScaleFactors[scale[ch][sb]];
        }
      }
    }
  }
}

void Layer12Decoder::DecodeLayer2(const FrameHeader& h, const uint8_t* data, int bytes) {
  BitReader r(data, static_cast<size_t>(bytes));
  const int channels = ChannelCount(h);
  const AllocationTable& table = SelectTable(h);
  const int subbands = table.subbands;
  const int bound = channels == 1 ? 32 : (JointBound(h) < subbands ? JointBound(h) : subbands);
  int allocation[2][32] = {};
  int scfsi[2][32] = {};
  int scale[2][32][3] = {};
  for (int sb = 0; sb < subbands; ++sb) {
    const int bits = table.rows[sb]->bits;
    if (sb < bound) {
      for (int ch = 0; ch < channels; ++ch) allocation[ch][sb] = static_cast<int>(r.Read(bits));
    } else {
      allocation[0][sb] = allocation[1][sb] = static_cast<int>(r.Read(bits));
    }
  }
  for (int sb = 0; sb < subbands; ++sb) {
    for (int ch = 0; ch < channels; ++ch) {
      if (allocation[ch][sb]) scfsi[ch][sb] = static_cast<int>(r.Read(2));
    }
  }
  for (int sb = 0; sb < subbands; ++sb) {
    for (int ch = 0; ch < channels; ++ch) {
      if (!allocation[ch][sb]) continue;
      int* s = scale[ch][sb];
      switch (scfsi[ch][sb]) {
        case 0:
          s[0] = static_cast<int>(r.Read(6));
          s[1] = static_cast<int>(r.Read(6));
          s[2] = static_cast<int>(r.Read(6));
          break;
        case 1:
          s[0] = s[1] = static_cast<int>(r.Read(6));
          s[2] = static_cast<int>(r.Read(6));
          break;
        case 2:
          s[0] = s[1] = s[2] = static_cast<int>(r.Read(6));
          break;
        default:
          s[0] = static_cast<int>(r.Read(6));
          s[1] = s[2] = static_cast<int>(r.Read(6));
          break;
      }
    }
  }
  // Per subband and third of the frame, the factors that requantise and scale a code at
  // once: code * step * scale - offset * scale.
  int classes[2][32] = {};
  float factor[2][32][3] = {};
  float shift[2][32][3] = {};
  for (int sb = 0; sb < subbands; ++sb) {
    for (int ch = 0; ch < channels; ++ch) {
      const int a = allocation[ch][sb];
      if (!a) continue;
      const int cls = table.rows[sb]->classes[a - 1];
      classes[ch][sb] = cls;
      for (int p = 0; p < 3; ++p) {
        const float scaleFactor = sScaleFactors[scale[ch][sb][p]];
        factor[ch][sb][p] = sStep[cls] * scaleFactor;
        shift[ch][sb][p] = sOffset[cls] * scaleFactor;
      }
    }
  }
  for (int gr = 0; gr < 12; ++gr) {
    const int part = gr >> 2;
    for (int sb = 0; sb < subbands; ++sb) {
      const int shared = sb >= bound ? 1 : channels;
      for (int ch = 0; ch < shared; ++ch) {
        if (!allocation[ch][sb]) continue;
        const int cls = classes[ch][sb];
        const QuantClass& q = kClasses[cls];
        float codes[3];
        if (q.grouped) {
          const uint16_t split = kUngrouped[cls][r.Read(q.bits)];
          codes[0] = static_cast<float>(split & 15);
          codes[1] = static_cast<float>((split >> 4) & 15);
          codes[2] = static_cast<float>(split >> 8);
        } else {
          r.Refill();
          // Three codes of at most 16 bits fit one refill.
          for (float& c : codes) {
            c = static_cast<float>(r.Peek(q.bits));
            r.Skip(q.bits);
          }
        }
        if (sb == 31) continue;
        // Intensity-coded subbands share the codes with each channel's own scale factors.
        const int first = sb >= bound ? 0 : ch;
        const int last = sb >= bound ? channels : ch + 1;
        for (int c = first; c < last; ++c) {
          const float f = factor[c][sb][part];
          const float o = shift[c][sb][part];
          for (int j = 0; j < 3; ++j) mSlots[c][gr * 3 + j][sb] = codes[j] * f - o;
        }
      }
    }
  }
}

}  // namespace tsumugi::mpeg
