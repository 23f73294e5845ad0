// Fuzz target of the MPEG audio decoder: random and mutated frames must never crash, read or
// write out of bounds or hang. A frame either decodes (consuming its length and producing one
// frame of PCM) or consumes nothing; after a stop the search goes on from the next byte. The
// lowest bit of the last byte picks the build of the vector kernels, so that both are fuzzed
// on a processor that runs both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/mpeg/mpeg_decoder.h"
#include "audio/mpeg/vector_dispatch.h"

using tsumugi::mpeg::DecodeResult;
using tsumugi::mpeg::FrameHeader;
using tsumugi::mpeg::KernelVariant;
using tsumugi::mpeg::MpegDecoder;
using tsumugi::mpeg::StreamFormat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<MpegDecoder> decoder = [] {
    MpegDecoder::InitDecoder();
    return std::make_unique<MpegDecoder>();
  }();
  // The largest frame output: 1152 samples of two channels.
  static std::vector<int16_t> pcm(1152 * 2);

  if (size == 0) return 0;
  const KernelVariant variant =
      data[size - 1] & 1 ? KernelVariant::kAvx2 : KernelVariant::kBaseline;
  if (!tsumugi::mpeg::UseKernelVariant(variant)) {
    tsumugi::mpeg::UseKernelVariant(KernelVariant::kBaseline);
  }

  size_t offset = 0;
  FrameHeader header;
  if (!MpegDecoder::FindFrameHeader(data, size, &offset, &header)) return 0;
  StreamFormat format;
  if (!MpegDecoder::OutputFormat(header, &format)) std::abort();
  if (!decoder->StartDecoder(header)) std::abort();
  if (static_cast<size_t>(format.outputBytes) > pcm.size() * 2) std::abort();

  size_t pos = offset;
  int frames = 0;
  while (pos < size) {
    size_t length = decoder->FrameLength(data + pos, size - pos);
    DecodeResult r = decoder->DecodeFrame(data + pos, size - pos, pcm.data());
    if (r.consumed == 0) {
      ++pos;
      continue;
    }
    if (r.consumed != length || r.consumed > size - pos ||
        r.produced != static_cast<size_t>(format.outputBytes)) {
      std::abort();
    }
    pos += r.consumed;
    // Now and then empty the reservoir as a seek would.
    if (++frames % 7 == 0) decoder->ResetDecoder();
  }
  return 0;
}
