// Layer III side information and scale factors.
#pragma once

#include <cstdint>

#include "audio/mpeg/bit_reader.h"
#include "audio/mpeg/frame_header.h"

namespace tsumugi::mpeg {

/// Side information of one granule of one channel.
struct GranuleInfo {
  int part23Length = 0;      ///< bits of scale factors and Huffman data
  int bigValues = 0;         ///< pairs in the big-value region (at most 288)
  int globalGain = 0;        ///< quantiser step
  int scalefacCompress = 0;  ///< scale-factor lengths (4 bits MPEG-1, 9 bits MPEG-2)
  int blockType = 0;         ///< 0 normal, 1 start, 2 short, 3 stop
  bool mixedBlock = false;   ///< the lowest two subbands use long blocks
  int tableSelect[3] = {};   ///< Huffman table of each big-value region
  int subblockGain[3] = {};  ///< gain offset per short window
  int region1Start = 0;      ///< first line of region 1
  int region2Start = 0;      ///< first line of region 2
  bool preflag = false;      ///< pre-emphasis of the high long bands
  int scalefacScale = 0;     ///< 0: scale factors in steps of sqrt(2), 1: steps of 2
  int count1Table = 0;       ///< quadruple table 0 (A) or 1 (B)
};

/// Side information of one frame.
struct SideInfo {
  int mainDataBegin = 0;      ///< bytes of main data in earlier frames
  int scfsi[2][4] = {};       ///< MPEG-1 scale-factor reuse per band group
  GranuleInfo granule[2][2];  ///< [granule][channel]
};

/// Scale factors of one granule of one channel.
struct ScaleFactors {
  uint8_t longBands[22] = {};      ///< per long band
  uint8_t shortBands[13][3] = {};  ///< per short band and window
  // MPEG-2 intensity stereo: the value that marks a band as not intensity coded.
  uint8_t longLimit[22] = {};   ///< per long band
  uint8_t shortLimit[13] = {};  ///< per short band
};

/// Bytes of side information for this version and channel count.
int SideInfoBytes(const FrameHeader& header);

/// Reads the side information; false when it names values no stream can hold.
bool ReadSideInfo(BitReader& reader, const FrameHeader& header, SideInfo* info);

/// Reads MPEG-1 scale factors of granule `granule`, keeping the bands that scfsi reuses.
void ReadScaleFactorsMpeg1(BitReader& reader, const GranuleInfo& info, const int* scfsi,
                           int granule, ScaleFactors* out);

/// Reads MPEG-2 scale factors; `intensityRight` for the right channel of an intensity-stereo
/// frame, whose scale factors are intensity positions. Sets info->preflag.
void ReadScaleFactorsLsf(BitReader& reader, GranuleInfo* info, bool intensityRight,
                         ScaleFactors* out);

}  // namespace tsumugi::mpeg
