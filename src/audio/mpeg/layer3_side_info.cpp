// Layer III side information and the scale factors of MPEG-1 and MPEG-2.
#include "audio/mpeg/layer3_side_info.h"

#include "audio/mpeg/layer3_tables.h"

namespace tsumugi::mpeg {

// Parses the fixed-size block that describes each granule, then the scale factors that lead its
// main data. ReadSideInfo runs first, because the two scale-factor readers take their bit lengths
// and block type from the GranuleInfo it fills. One of them then runs per granule and channel:
// ReadScaleFactorsMpeg1 for MPEG-1, ReadScaleFactorsLsf for MPEG-2. Both fill a ScaleFactors that
// the caller owns, and they leave bands that the block type doesn't use untouched. Fields are read
// strictly in stream order, so moving a read shifts everything after it.
int SideInfoBytes(const FrameHeader& h) {
  bool mono = h.mode == kSingleChannel;
  if (h.version == 1) return mono ? 17 : 32;
  return mono ? 9 : 17;
}

bool ReadSideInfo(BitReader& r, const FrameHeader& h, SideInfo* info) {
  const int channels = ChannelCount(h);
  const bool mpeg1 = h.version == 1;
  const int granules = mpeg1 ? 2 : 1;
  info->mainDataBegin = static_cast<int>(r.Read(mpeg1 ? 9 : 8));
  // The private bits pad the header so that the block ends on a byte. MPEG-1 mono: 9 + 5 + 4 scfsi
  // bits + 2 granules of 59 bits = 136 bits, the 17 bytes of SideInfoBytes.
  r.Read(mpeg1 ? (channels == 1 ? 5 : 3) : (channels == 1 ? 1 : 2));  // private bits
  if (mpeg1) {
    for (int ch = 0; ch < channels; ++ch) {
      for (int band = 0; band < 4; ++band) info->scfsi[ch][band] = static_cast<int>(r.Read(1));
    }
  }
  // The version must be 1 or 2 and the sampling index 0 to 2, as neither is checked before
  // indexing.
  const ScaleFactorBands& bands = kScaleFactorBands[h.version - 1][h.samplingIndex];
  for (int gr = 0; gr < granules; ++gr) {
    for (int ch = 0; ch < channels; ++ch) {
      GranuleInfo& g = info->granule[gr][ch];
      g.part23Length = static_cast<int>(r.Read(12));
      g.bigValues = static_cast<int>(r.Read(9));
      // Nine bits can hold 511, but 288 pairs already fill the 576 lines. A false return leaves
      // info partly overwritten.
      if (g.bigValues > 288) return false;
      g.globalGain = static_cast<int>(r.Read(8));
      g.scalefacCompress = static_cast<int>(r.Read(mpeg1 ? 4 : 9));
      bool windowSwitching = r.Read(1) != 0;
      // Both branches read 22 bits, so the fields after them sit at the same place either way.
      if (windowSwitching) {
        g.blockType = static_cast<int>(r.Read(2));
        g.mixedBlock = r.Read(1) != 0;
        // Block type 0 with window switching is forbidden.
        if (g.blockType == 0) return false;
        for (int i = 0; i < 2; ++i) g.tableSelect[i] = static_cast<int>(r.Read(5));
        g.tableSelect[2] = 0;
        for (int i = 0; i < 3; ++i) g.subblockGain[i] = static_cast<int>(r.Read(3));
        // Region 0 ends after the first three short bands (36 lines) for short blocks and
        // after eight long bands otherwise; region 1 takes the rest.
        g.region1Start = g.blockType == 2 ? 36 : bands.longEdges[8];
        // Region 2 is empty here, which is why only two table numbers are in the stream and the
        // third is set to 0.
        g.region2Start = 576;
      } else {
        g.blockType = 0;
        g.mixedBlock = false;
        for (int i = 0; i < 3; ++i) g.tableSelect[i] = static_cast<int>(r.Read(5));
        for (int i = 0; i < 3; ++i) g.subblockGain[i] = 0;
        int region0 = static_cast<int>(r.Read(4));
        int region1 = static_cast<int>(r.Read(3));
        int first = region0 + 1;
        int second = region0 + region1 + 2;
        g.region1Start = bands.longEdges[first > 22 ? 22 : first];
        // The largest fields give 15 + 7 + 2 = 24, past the last edge, 22, so the index is held
        // there and region 2 becomes empty.
        g.region2Start = bands.longEdges[second > 22 ? 22 : second];
      }
      // MPEG-2 has no such bit; ReadScaleFactorsLsf derives the flag from scalefacCompress.
      g.preflag = mpeg1 ? r.Read(1) != 0 : false;
      g.scalefacScale = static_cast<int>(r.Read(1));
      g.count1Table = static_cast<int>(r.Read(1));
    }
  }
  return true;
}

// Long blocks read 21 factors in four groups, short blocks 12 bands of three windows. For granule
// 1, sf must be the object granule 0 of the same channel filled, since a group skipped through
// scfsi keeps what is there.
void ReadScaleFactorsMpeg1(BitReader& r, const GranuleInfo& g, const int* scfsi, int granule,
                           ScaleFactors* sf) {
  const int slen1 = kSlen[0][g.scalefacCompress];
  const int slen2 = kSlen[1][g.scalefacCompress];
  if (g.blockType == 2) {
    int firstShort = 0;
    if (g.mixedBlock) {
      for (int band = 0; band < 8; ++band)
        sf->longBands[band] = static_cast<uint8_t>(r.Read(slen1));
      // Eight long bands cover 36 lines, as do the first three short bands over three windows, so
      // the short part resumes at band 3.
      firstShort = 3;
    }
    for (int band = firstShort; band < 12; ++band) {
      int bits = band < 6 ? slen1 : slen2;
      for (int w = 0; w < 3; ++w) sf->shortBands[band][w] = static_cast<uint8_t>(r.Read(bits));
    }
    for (int w = 0; w < 3; ++w) sf->shortBands[12][w] = 0;
    return;
  }
  static const int kGroupEdges[5] = {0, 6, 11, 16, 21};
  for (int group = 0; group < 4; ++group) {
    if (granule == 1 && scfsi[group]) continue;
    int bits = group < 2 ? slen1 : slen2;
    for (int band = kGroupEdges[group]; band < kGroupEdges[group + 1]; ++band) {
      sf->longBands[band] = static_cast<uint8_t>(r.Read(bits));
    }
  }
  sf->longBands[21] = 0;
}

// Splits scalefacCompress into four bit lengths and a partition table by its range, then spreads
// the values over the bands.
void ReadScaleFactorsLsf(BitReader& r, GranuleInfo* g, bool intensityRight, ScaleFactors* sf) {
  int slen[4] = {};
  int table = 0;
  int c = g->scalefacCompress;
  g->preflag = false;
  if (!intensityRight) {
    if (c < 400) {
      // For example, 200 gives 200 >> 4 = 12, so lengths 2 and 2, and the low four bits, 8, give 2
      // and 0.
      slen[0] = (c >> 4) / 5;
      slen[1] = (c >> 4) % 5;
      slen[2] = (c & 15) >> 2;
      slen[3] = c & 3;
      table = 0;
    } else if (c < 500) {
      c -= 400;
      slen[0] = (c >> 2) / 5;
      slen[1] = (c >> 2) % 5;
      slen[2] = c & 3;
      table = 1;
    } else {
      c -= 500;
      slen[0] = c / 3;
      slen[1] = c % 3;
      table = 2;
      g->preflag = true;
    }
  } else {
    // The dropped low bit is the intensity scale, which ApplyJointStereo reads from the unchanged
    // scalefacCompress. A halved value of 100 gives lengths 2, 4 and 4.
    c >>= 1;
    if (c < 180) {
      slen[0] = c / 36;
      slen[1] = (c % 36) / 6;
      slen[2] = (c % 36) % 6;
      table = 3;
    } else if (c < 244) {
      c -= 180;
      slen[0] = (c % 64) >> 4;
      slen[1] = (c % 16) >> 2;
      slen[2] = c % 4;
      table = 4;
    } else {
      c -= 244;
      slen[0] = c / 3;
      slen[1] = c % 3;
      table = 5;
    }
  }
  // Out-of-range compress values of a damaged stream must not index past the tables.
  for (int& s : slen) s = s > 15 ? 15 : s;
  const int kind = g->blockType == 2 ? (g->mixedBlock ? 2 : 1) : 0;
  const uint8_t* counts = kLsfPartitions[table][kind];

  // The values come partition by partition; they fill the long bands, then (short and mixed
  // blocks) the short bands band by band, window by window.
  int longBand = 0;
  int shortBand = kind == 2 ? 3 : 0;
  int window = 0;
  const int longCount = kind == 0 ? 21 : kind == 2 ? 6 : 0;
  for (int part = 0; part < 4; ++part) {
    int bits = slen[part];
    // The all-ones value marks a band as not intensity coded: 7 for 3 bits, 0 for 0 bits.
    uint8_t limit = static_cast<uint8_t>((1 << bits) - 1);
    for (int i = 0; i < counts[part]; ++i) {
      uint8_t value = static_cast<uint8_t>(r.Read(bits));
      if (longBand < longCount) {
        sf->longBands[longBand] = value;
        sf->longLimit[longBand] = limit;
        ++longBand;
      } else if (shortBand < 12) {
        sf->shortBands[shortBand][window] = value;
        // One limit per band is enough, because the partitions never split a band's three windows.
        sf->shortLimit[shortBand] = limit;
        if (++window == 3) {
          window = 0;
          ++shortBand;
        }
      }
    }
  }
  // The last band has no scale factor of its own; intensity stereo takes the position of the
  // band below it.
  sf->longBands[21] = 0;
  sf->longLimit[21] = sf->longLimit[20];
  for (int w = 0; w < 3; ++w) sf->shortBands[12][w] = 0;
  sf->shortLimit[12] = sf->shortLimit[11];
}

}  // namespace tsumugi::mpeg
