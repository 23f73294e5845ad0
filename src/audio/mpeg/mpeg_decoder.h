// The MPEG audio decoder as the MP3 player drives it: find the first frame, learn the output
// format, start, then decode frame by frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/mpeg/frame_header.h"
#include "audio/mpeg/layer12_decoder.h"
#include "audio/mpeg/layer3_decoder.h"
#include "audio/mpeg/synthesis.h"

namespace tsumugi::mpeg {

/// What a stream decodes to, and the frame sizes a reader has to provide for.
struct StreamFormat {
  int channels = 0;           ///< 1 or 2
  int bitsPerSample = 16;     ///< always 16
  int samplesPerSecond = 0;   ///< the stream's sampling frequency
  int frameBytes = 0;         ///< length of the first frame without padding
  int largestFrameBytes = 0;  ///< longest frame any bit rate of the stream can give, with padding
  int outputBytes = 0;        ///< PCM bytes one frame decodes to
};

/// Bytes used and made by one DecodeFrame call.
struct DecodeResult {
  size_t consumed = 0;  ///< the frame's length, or 0 when no frame begins at the input
  size_t produced = 0;  ///< PCM bytes written
};

/// A decoder for one stream at a time. It allocates nothing after construction.
class MpegDecoder {
 public:
  /// Builds the shared tables; cheap after the first call, safe from any thread.
  static void InitDecoder();

  /// Scans `length` bytes for the first frame header: 0xFF followed by a byte of 0xF0 or more,
  /// whose fields name a decodable frame. Sets *offset and *header; false when none is found.
  static bool FindFrameHeader(const uint8_t* bytes, size_t length, size_t* offset,
                              FrameHeader* header);

  /// The output format of a stream that begins with `header`; false for the reserved layer
  /// and for headers no frame can have.
  static bool OutputFormat(const FrameHeader& header, StreamFormat* format);

  /// Fixes the stream's parameters from its first header, clears all carried-over state and
  /// selects the layer's frame decoder; false when the header is not decodable.
  bool StartDecoder(const FrameHeader& header);

  /// Decodes the frame that begins exactly at `input` into `output`, which must hold
  /// OutputFormat's outputBytes. Each frame's length comes from its own header, so streams of
  /// variable bit rate play whole. Nothing is consumed when the input does not begin with a
  /// frame of this stream or holds less than the whole frame.
  DecodeResult DecodeFrame(const uint8_t* input, size_t available, int16_t* output);

  /// The length of the frame whose header begins at `input`, or 0 without a frame of this
  /// stream there.
  size_t FrameLength(const uint8_t* input, size_t available) const;

  /// Empties the Layer III bit reservoir (after a seek).
  void ResetDecoder();

 private:
  FrameHeader mStream;
  bool mStarted = false;
  Synthesis mSynthesis;
  Layer12Decoder mLayer12;
  Layer3Decoder mLayer3;
};

}  // namespace tsumugi::mpeg
