// tsumugi-mpeg-decode IN OUT.wav: decodes a whole MPEG audio stream with the player's own
// decoder into 16-bit PCM WAV, every frame from the first header on, so that authors can
// hear what the player will play.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "audio/mpeg/stream_decode.h"

namespace {

// The whole input is held in memory, and so is its PCM, which is ten or more times larger.
constexpr size_t kMaxInputBytes = size_t{256} << 20;
// Read size when the input's size is not known beforehand (a pipe).
constexpr size_t kReadBlockBytes = size_t{1} << 20;
// Samples converted and written per call.
constexpr size_t kWriteBlockSamples = size_t{64} << 10;
// The RIFF size fields are 32 bits and count the 36 header bytes after them too.
constexpr size_t kMaxWavSamples = (size_t{0xFFFFFFFF} - 36) / 2;

enum class ReadResult { kOk, kTooLarge, kFailed };

// Reads the whole input: a file of known size in one read, anything else in large blocks.
ReadResult ReadAll(std::ifstream& in, std::vector<uint8_t>& bytes) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    in.clear();
  } else {
    if (static_cast<uint64_t>(size) > kMaxInputBytes) return ReadResult::kTooLarge;
    in.seekg(0, std::ios::beg);
  }
  // One byte more than the known size, so that the first read already meets the end.
  size_t want = size >= 0 ? static_cast<size_t>(size) + 1 : kReadBlockBytes;
  size_t have = 0;
  for (;;) {
    bytes.resize(have + want);
    in.read(reinterpret_cast<char*>(bytes.data() + have), static_cast<std::streamsize>(want));
    have += static_cast<size_t>(in.gcount());
    if (have > kMaxInputBytes) return ReadResult::kTooLarge;
    if (!in) break;
    want = kReadBlockBytes;
  }
  bytes.resize(have);
  return in.bad() ? ReadResult::kFailed : ReadResult::kOk;
}

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool WriteWav(const char* path, const std::vector<int16_t>& pcm, int channels, int rate) {
  if (pcm.size() > kMaxWavSamples) {
    std::fprintf(stderr, "tsumugi-mpeg-decode: %zu samples are more than a WAV file holds\n",
                 pcm.size());
    return false;
  }
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::vector<uint8_t> head;
  head.insert(head.end(), {'R', 'I', 'F', 'F'});
  PutLe(head, 36 + dataBytes, 4);
  head.insert(head.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(head, 16, 4);
  PutLe(head, 1, 2);
  PutLe(head, static_cast<uint32_t>(channels), 2);
  PutLe(head, static_cast<uint32_t>(rate), 4);
  PutLe(head, static_cast<uint32_t>(rate * channels * 2), 4);
  PutLe(head, static_cast<uint32_t>(channels * 2), 2);
  PutLe(head, 16, 2);
  head.insert(head.end(), {'d', 'a', 't', 'a'});
  PutLe(head, dataBytes, 4);
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // Little-endian samples, converted and written a block at a time.
  std::vector<char> block(kWriteBlockSamples * 2);
  for (size_t first = 0; first < pcm.size() && out; first += kWriteBlockSamples) {
    const size_t count = std::min(kWriteBlockSamples, pcm.size() - first);
    for (size_t k = 0; k < count; ++k) {
      const int16_t s = pcm[first + k];
      block[2 * k] = static_cast<char>(s & 0xFF);
      block[2 * k + 1] = static_cast<char>((s >> 8) & 0xFF);
    }
    out.write(block.data(), static_cast<std::streamsize>(count * 2));
  }
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: tsumugi-mpeg-decode IN OUT.wav\n"
      "       tsumugi-mpeg-decode --help | --version\n";
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("tsumugi-mpeg-decode %s\n", TSUMUGI_VERSION);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tsumugi-mpeg-decode: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadAll(in, bytes);
  if (read == ReadResult::kTooLarge) {
    std::fprintf(stderr, "tsumugi-mpeg-decode: %s: larger than %zu MiB, not decoded\n", argv[1],
                 kMaxInputBytes >> 20);
    return 1;
  }
  if (read == ReadResult::kFailed) {
    std::fprintf(stderr, "tsumugi-mpeg-decode: cannot read %s\n", argv[1]);
    return 1;
  }
  auto decoder = std::make_unique<tsumugi::mpeg::MpegDecoder>();
  std::vector<int16_t> pcm;
  tsumugi::mpeg::StreamSummary summary;
  if (!tsumugi::mpeg::DecodeStream(*decoder, bytes.data(), bytes.size(), &pcm, &summary)) {
    std::fprintf(stderr, "tsumugi-mpeg-decode: %s: no MPEG audio frame found\n", argv[1]);
    return 1;
  }
  if (!WriteWav(argv[2], pcm, summary.format.channels, summary.format.samplesPerSecond)) {
    std::fprintf(stderr, "tsumugi-mpeg-decode: cannot write %s\n", argv[2]);
    return 1;
  }
  const tsumugi::mpeg::FrameHeader& h = summary.firstHeader;
  std::fprintf(stderr, "%s: MPEG-%d Layer %d, %d Hz, %d channel(s), %zu frames\n", argv[1],
               h.version, h.layer, h.sampleRate, summary.format.channels, summary.frames);
  if (summary.stoppedAt < summary.dataEnd) {
    std::fprintf(stderr,
                 "tsumugi-mpeg-decode: no frame at byte %zu; %zu bytes after it not decoded\n",
                 summary.stoppedAt, summary.dataEnd - summary.stoppedAt);
  }
  return 0;
}
