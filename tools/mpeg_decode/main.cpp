// tsumugi-mpeg-decode IN OUT.wav: decodes a whole MPEG audio stream with the player's own
// decoder into 16-bit PCM WAV, every frame from the first header on, so that authors can
// hear what the player will play.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "audio/mpeg/stream_decode.h"

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool WriteWav(const char* path, const std::vector<int16_t>& pcm, int channels, int rate) {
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
  for (int16_t s : pcm) {
    const char b[2] = {static_cast<char>(s & 0xFF), static_cast<char>((s >> 8) & 0xFF)};
    out.write(b, 2);
  }
  return static_cast<bool>(out);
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
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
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
