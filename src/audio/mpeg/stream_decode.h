// Decoding a whole stream held in memory, frame by frame as the player does: for the
// command-line decoder, the tests and the benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/mpeg/mpeg_decoder.h"

namespace tsumugi::mpeg {

/// What DecodeStream found.
struct StreamSummary {
  StreamFormat format;      ///< format of the first frame
  FrameHeader firstHeader;  ///< the first frame header
  size_t frames = 0;        ///< frames decoded
  size_t dataStart = 0;     ///< offset of the first frame
  size_t dataEnd = 0;       ///< end of the audio data (before a trailing ID3 version 1 tag)
  size_t stoppedAt = 0;     ///< offset where decoding stopped (dataEnd when all was decoded)
};

/// Offset and end of the audio data: after a leading ID3 version 2 tag and before a
/// trailing 128-byte ID3 version 1 tag.
void FindAudioData(const uint8_t* bytes, size_t size, size_t* start, size_t* end);

/// Decodes every frame from the first header on into interleaved 16-bit PCM (appended to
/// *pcm). Stops at the first place where no frame of the stream begins. False when the data
/// holds no frame header.
bool DecodeStream(MpegDecoder& decoder, const uint8_t* bytes, size_t size,
                  std::vector<int16_t>* pcm, StreamSummary* summary);

}  // namespace tsumugi::mpeg
