// The MPEGVideo device's decoder over libmpg123.
#include "platform/mpg123/mpg123_audio_file.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace tsumugi::platform {

namespace {

// Decodes MPEG audio held in memory to interleaved float samples through libmpg123. OpenMpegAudio
// builds a MpegAudio, whose Open has MpegDataRange find the sound inside a RIFF wrapper or between
// ID3 tags, then lets the library read only that range through ReadMemory and SeekMemory. Produce
// afterwards pulls samples in the one shape fixed by Open, until the stream ends, fails or changes
// shape.
uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// The bytes libmpg123 reads: the data range of the file.
struct MemoryReader {
  // Shared ownership keeps the file's bytes alive as long as the decoder reads from them.
  std::shared_ptr<const std::string> bytes;
  size_t start = 0;
  size_t size = 0;
  size_t pos = 0;  // within the range
};

mpg123_ssize_t ReadMemory(void* handle, void* buffer, size_t count) {
  auto* reader = static_cast<MemoryReader*>(handle);
  // pos stays at or below size, so the subtraction cannot wrap. At the end n is 0, which the
  // library takes as end of file.
  const size_t n = std::min(count, reader->size - reader->pos);
  std::memcpy(buffer, reader->bytes->data() + reader->start + reader->pos, n);
  reader->pos += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto* reader = static_cast<MemoryReader*>(handle);
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(reader->pos)
                                      : static_cast<int64_t>(reader->size);
  const int64_t target = base + static_cast<int64_t>(offset);
  // A target equal to size is allowed: it is the end position. A refused seek leaves pos as it
  // was.
  if (target < 0 || target > static_cast<int64_t>(reader->size)) return -1;
  reader->pos = static_cast<size_t>(target);
  return static_cast<off_t>(target);
}

class MpegAudio : public PcmProducer {
 public:
  ~MpegAudio() override {
    // Also runs after an Open that failed halfway, so the early returns there need no cleanup.
    // mReader is still alive at this point, as members go after the destructor's body.
    if (mHandle) {
      mpg123_close(mHandle);
      mpg123_delete(mHandle);
    }
  }

  bool Open(std::shared_ptr<const std::string> bytes) {
    static std::once_flag initOnce;
    // Library setup is done once per process, however many files are opened and from whichever
    // threads.
    std::call_once(initOnce, [] { mpg123_init(); });
    mReader.bytes = std::move(bytes);
    MpegDataRange(*mReader.bytes, mReader.start, mReader.size);
    int error = MPG123_OK;
    mHandle = mpg123_new(nullptr, &error);
    if (!mHandle) return false;
    mpg123_param(mHandle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears all output formats, then allows only 32-bit float at each rate the library knows.
    // Produce counts on this when it sizes a sample as a float.
    mpg123_format_none(mHandle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
      mpg123_format(mHandle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    // The reader functions must be set before the handle is opened. The library keeps the address
    // of mReader, so this object must not move afterwards.
    if (mpg123_replace_reader_handle(mHandle, ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(mHandle, &mReader) != MPG123_OK) {
      return false;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // The format is known only once the library has found a frame, so data that holds no MPEG
    // audio fails here.
    if (mpg123_getformat(mHandle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        (channels != 1 && channels != 2)) {
      return false;
    }
    mShape = {channels, static_cast<int>(rate)};
    return true;
  }

  PcmShape Shape() const override { return mShape; }

  size_t Produce(float* out, size_t frames) override {
    if (mEnded) return 0;
    const size_t frameBytes = static_cast<size_t>(mShape.channels) * sizeof(float);
    size_t done = 0;
    while (done < frames) {
      size_t got = 0;
      const int result =
          mpg123_read(mHandle, reinterpret_cast<unsigned char*>(out) + done * frameBytes,
                      (frames - done) * frameBytes, &got);
      // Counted before result is looked at, because samples can arrive together with a status
      // other than MPG123_OK. In stereo a frame is 8 bytes, so 800 bytes are 100 frames.
      done += got / frameBytes;
      if (result == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        mpg123_getformat(mHandle, &rate, &channels, &encoding);
        if (rate != mShape.samplesPerSecond || channels != mShape.channels) {
          mEnded = true;  // a stream that changes its shape ends there
          break;
        }
        // A format notice with an unchanged shape is no end; reading goes on.
        continue;
      }
      if (result != MPG123_OK) {
        mEnded = true;  // MPG123_DONE, or an error: the stream ends
        break;
      }
      // Without this, a successful read of nothing would repeat forever.
      if (got == 0) break;
    }
    return done;
  }

 private:
  mpg123_handle* mHandle = nullptr;
  MemoryReader mReader;
  PcmShape mShape;
  bool mEnded = false;
};

}  // namespace

void MpegDataRange(std::string_view bytes, size_t& start, size_t& size) {
  start = 0;
  size = bytes.size();
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF") {
    // The content of the "data" chunk, as far as the file holds it.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
      const uint64_t chunkSize = Le32(bytes, at + 4);
      if (bytes.substr(at, 4) == "data") {
        start = at + 8;
        // A chunk size larger than the file, as in a cut-off file, is limited to the bytes
        // present.
        size = static_cast<size_t>(std::min<uint64_t>(chunkSize, bytes.size() - start));
        return;
      }
      // Chunks are padded to an even length: size 17 moves on by 8 + 18 = 26. Each step is at
      // least 8, so the loop ends.
      at += 8 + static_cast<size_t>(std::min<uint64_t>(chunkSize + (chunkSize & 1), bytes.size()));
    }
    start = std::min<size_t>(12, bytes.size());
    size = bytes.size() - start;
    return;
  }
  size_t end = bytes.size();
  if (end >= 128 && bytes.substr(end - 128, 3) == "TAG") end -= 128;
  if (bytes.size() >= 10 && bytes.substr(0, 3) == "ID3") {
    // The tag length has 7 bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the sound starts
    // at 10 + 257 = 267. The limit to end keeps the size below from wrapping.
    const uint64_t tag = (static_cast<uint64_t>(bytes[6] & 0x7F) << 21) |
                         (static_cast<uint64_t>(bytes[7] & 0x7F) << 14) |
                         (static_cast<uint64_t>(bytes[8] & 0x7F) << 7) |
                         static_cast<uint64_t>(bytes[9] & 0x7F);
    start = static_cast<size_t>(std::min<uint64_t>(10 + tag, end));
  }
  size = end - start;
}

std::unique_ptr<PcmProducer> OpenMpegAudio(std::shared_ptr<const std::string> bytes) {
  if (!bytes) return nullptr;
  auto audio = std::make_unique<MpegAudio>();
  if (!audio->Open(std::move(bytes))) return nullptr;
  return audio;
}

}  // namespace tsumugi::platform
