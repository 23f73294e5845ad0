// The four-byte MPEG audio frame header: its fields, its validity and the frame's length.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tsumugi::mpeg {

/// Channel modes of the header's mode field.
enum ChannelMode : int { kStereo = 0, kJointStereo = 1, kDualChannel = 2, kSingleChannel = 3 };

/// The decoded fields of one frame header.
struct FrameHeader {
  int version = 0;          ///< 1 for MPEG-1, 2 for MPEG-2 lower sampling frequencies
  int layer = 0;            ///< 1, 2 or 3; 0 for the reserved value
  bool protection = false;  ///< a 16-bit CRC follows the header
  int bitRateIndex = 0;     ///< 0 free format, 15 forbidden
  int samplingIndex = 0;    ///< 3 reserved
  int padding = 0;          ///< one extra slot in this frame
  int privateBit = 0;       ///< free for applications
  int mode = 0;             ///< ChannelMode
  int modeExtension = 0;    ///< joint-stereo bound (Layers I, II) or stereo tools (Layer III)
  int copyright = 0;        ///< copyright flag
  int original = 0;         ///< original/copy flag
  int emphasis = 0;         ///< de-emphasis the encoder asks for (not applied)
  int bitRate = 0;          ///< kbit/s; 0 for the free-format and forbidden indexes
  int sampleRate = 0;       ///< Hz; 0 for the reserved index
};

/// Size of the frame header in bytes.
inline constexpr int kHeaderBytes = 4;

/// True when the bytes begin with the 12-bit frame sync (0xFFF).
inline bool HasFrameSync(const uint8_t* p) { return p[0] == 0xFF && p[1] >= 0xF0; }

/// Decodes the four header bytes at p, which must begin with the frame sync.
FrameHeader ParseFrameHeader(const uint8_t* p);

/// True when the header names a layer, bit rate and sampling frequency this decoder can decode.
bool IsDecodableHeader(const FrameHeader& header);

/// Channels of the decoded output: 1 for single channel, 2 otherwise.
inline int ChannelCount(const FrameHeader& header) { return header.mode == kSingleChannel ? 1 : 2; }

/// PCM samples per channel in one frame.
int SamplesPerFrame(const FrameHeader& header);

/// Length of the frame in bytes, without its padding slot; 0 for a header that is not decodable.
int FrameBytesWithoutPadding(const FrameHeader& header);

/// Length of the frame in bytes, its own padding slot included.
int FrameBytes(const FrameHeader& header);

/// Largest length in bytes of any frame of this version, layer and sampling frequency.
int LargestFrameBytes(const FrameHeader& header);

/// True when two headers belong to the same stream: version, layer, sampling frequency and
/// channel count agree.
bool SameStream(const FrameHeader& a, const FrameHeader& b);

}  // namespace tsumugi::mpeg
