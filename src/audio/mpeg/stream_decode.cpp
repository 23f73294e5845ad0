// Whole-stream decoding over a byte buffer.
#include "audio/mpeg/stream_decode.h"

#include <cstring>

namespace tsumugi::mpeg {

// Decodes a complete in-memory stream by trimming the ID3 tags, locating the first frame header
// and then decoding frame after frame until one is refused or the data ends. The trailing tag is
// cut first because the leading tag's skip is clamped to that end, which keeps start from passing
// end.
void FindAudioData(const uint8_t* bytes, size_t size, size_t* start, size_t* end) {
  *start = 0;
  *end = size;
  if (size >= 128 && std::memcmp(bytes + size - 128, "TAG", 3) == 0) *end = size - 128;
  if (size >= 10 && std::memcmp(bytes, "ID3", 3) == 0) {
    // The tag size holds seven bits per byte: 00 00 02 01 means 2 * 128 + 1 = 257, so 267 bytes
    // are skipped without a footer.
    size_t tag = static_cast<size_t>(bytes[6] & 0x7F) << 21 |
                 static_cast<size_t>(bytes[7] & 0x7F) << 14 |
                 static_cast<size_t>(bytes[8] & 0x7F) << 7 | static_cast<size_t>(bytes[9] & 0x7F);
    // A footer flag adds ten more bytes after the tag.
    size_t skip = 10 + tag + ((bytes[5] & 0x10) ? 10 : 0);
    *start = skip < *end ? skip : *end;
  }
}

bool DecodeStream(MpegDecoder& decoder, const uint8_t* bytes, size_t size,
                  std::vector<int16_t>* pcm, StreamSummary* summary) {
  MpegDecoder::InitDecoder();
  size_t start = 0, end = 0;
  FindAudioData(bytes, size, &start, &end);
  size_t offset = 0;
  FrameHeader header;
  if (!MpegDecoder::FindFrameHeader(bytes + start, end - start, &offset, &header)) return false;
  StreamFormat format;
  if (!MpegDecoder::OutputFormat(header, &format) || !decoder.StartDecoder(header)) return false;
  summary->format = format;
  summary->firstHeader = header;
  summary->dataStart = start + offset;
  summary->dataEnd = end;
  size_t pos = start + offset;
  const size_t samples = static_cast<size_t>(format.outputBytes / 2);
  while (pos < end) {
    size_t old = pcm->size();
    // Room is made before decoding, and the pointer is taken afterwards because resize may move
    // the buffer.
    pcm->resize(old + samples);
    DecodeResult r = decoder.DecodeFrame(bytes + pos, end - pos, pcm->data() + old);
    if (r.consumed == 0) {
      // Drops the space reserved for the frame that was not decoded.
      pcm->resize(old);
      break;
    }
    pos += r.consumed;
    ++summary->frames;
  }
  summary->stoppedAt = pos;
  return true;
}

}  // namespace tsumugi::mpeg
