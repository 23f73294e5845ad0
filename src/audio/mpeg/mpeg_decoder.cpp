// The decoder's operations: header search, output format, start, frame decoding and reset.
#include "audio/mpeg/mpeg_decoder.h"

#include "audio/mpeg/huffman_decode.h"
#include "audio/mpeg/layer3_granule.h"
#include "audio/mpeg/layer3_tables.h"

namespace tsumugi::mpeg {

// Turns MPEG audio frames into 16-bit PCM, one frame per call. A caller finds a header, sizes its
// buffer from the output format, and passes the same header to StartDecoder, which stores it as
// the reference for later frames. Until that succeeds, FrameLength returns 0 and DecodeFrame
// consumes nothing. Both layer decoders feed the one synthesis filter, whose history carries over
// from frame to frame.
void MpegDecoder::InitDecoder() {
  BuildHuffmanLookups();
  BuildLayer3Tables();
  BuildHybridTables();
  BuildLayer12Tables();
  BuildSynthesisTables();
}

bool MpegDecoder::FindFrameHeader(const uint8_t* bytes, size_t length, size_t* offset,
                                  FrameHeader* header) {
  // Adding to i, rather than subtracting from length, keeps the unsigned arithmetic from wrapping
  // when length is below kHeaderBytes.
  for (size_t i = 0; i + kHeaderBytes <= length; ++i) {
    if (!HasFrameSync(bytes + i)) continue;
    // A sync pattern whose fields name no frame (reserved layer or sampling frequency, free
    // format, forbidden bit rate) is a stray byte pair, not the first frame.
    FrameHeader h = ParseFrameHeader(bytes + i);
    if (!IsDecodableHeader(h)) continue;
    *offset = i;
    *header = h;
    return true;
  }
  return false;
}

bool MpegDecoder::OutputFormat(const FrameHeader& header, StreamFormat* format) {
  if (!IsDecodableHeader(header)) return false;
  format->channels = ChannelCount(header);
  format->bitsPerSample = 16;
  format->samplesPerSecond = header.sampleRate;
  format->frameBytes = FrameBytesWithoutPadding(header);
  format->largestFrameBytes = LargestFrameBytes(header);
  // Two bytes per sample: a stereo frame of 1152 samples per channel gives 1152 * 2 * 2 = 4608
  // bytes.
  format->outputBytes = SamplesPerFrame(header) * format->channels * 2;
  return true;
}

bool MpegDecoder::StartDecoder(const FrameHeader& header) {
  InitDecoder();
  if (!IsDecodableHeader(header)) return false;
  mStream = header;
  mStarted = true;
  mSynthesis.Reset();
  mLayer3.Reset();
  return true;
}

size_t MpegDecoder::FrameLength(const uint8_t* input, size_t available) const {
  if (!mStarted || available < kHeaderBytes || !HasFrameSync(input)) return 0;
  FrameHeader h = ParseFrameHeader(input);
  if (!IsDecodableHeader(h) || !SameStream(h, mStream)) return 0;
  return static_cast<size_t>(FrameBytes(h));
}

DecodeResult MpegDecoder::DecodeFrame(const uint8_t* input, size_t available, int16_t* output) {
  DecodeResult result;
  const size_t length = FrameLength(input, available);
  // FrameLength may return more than is available, since it needs only the header; a truncated
  // frame therefore leaves the result at zero and decoder state untouched.
  if (length == 0 || length > available) return result;
  const FrameHeader h = ParseFrameHeader(input);
  if (h.layer == 3) {
    mLayer3.DecodeFrame(h, input, static_cast<int>(length), mSynthesis, output);
  } else {
    mLayer12.DecodeFrame(h, input, static_cast<int>(length), mSynthesis, output);
  }
  result.consumed = length;
  result.produced = static_cast<size_t>(SamplesPerFrame(h) * ChannelCount(h) * 2);
  return result;
}

// The stream header and synthesis history stay, so decoding continues without another
// StartDecoder.
void MpegDecoder::ResetDecoder() { mLayer3.ResetReservoir(); }

}  // namespace tsumugi::mpeg
