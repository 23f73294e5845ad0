// libmpg123 as the test reference.
#include "mpg123_reference.h"

#include <mpg123.h>

#include <memory>

namespace tsumugi::mpeg::test {

namespace {

// Decodes a whole file with libmpg123 into interleaved floats. The library is initialised once per
// process, while each call gets its own handle, which this deleter closes and frees on every
// return path. Options and formats are set before the file is opened, and the rate and channels
// are read after decoding.
struct HandleDeleter {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

}  // namespace

bool DecodeWithMpg123(const std::string& path, std::vector<float>* samples, int* channels,
                      int* rate) {
  static const int init = mpg123_init();
  if (init != MPG123_OK) return false;
  int err = 0;
  std::unique_ptr<mpg123_handle, HandleDeleter> mh(mpg123_new(nullptr, &err));
  if (!mh) return false;
  mpg123_param(mh.get(), MPG123_FLAGS, MPG123_IGNORE_INFOFRAME | MPG123_FORCE_FLOAT, 0);
  mpg123_param(mh.get(), MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_format_none(mh.get());
  // With the format list cleared first, only float output remains, so the bytes read may be taken
  // as floats.
  for (long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
    mpg123_format(mh.get(), r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  }
  mpg123_eq(mh.get(), MPG123_LR, 31, 0.0);
  if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK) return false;
  float buffer[8192];
  for (;;) {
    size_t got = 0;
    int r = mpg123_read(mh.get(), reinterpret_cast<unsigned char*>(buffer), sizeof(buffer), &got);
    // Appended before the status is looked at, so samples that arrive together with the final
    // status are kept.
    samples->insert(samples->end(), buffer, buffer + got / sizeof(float));
    if (r == MPG123_NEW_FORMAT || r == MPG123_OK) continue;
    break;
  }
  long r = 0;
  int enc = 0;
  mpg123_getformat(mh.get(), &r, channels, &enc);
  *rate = static_cast<int>(r);
  return true;
}

}  // namespace tsumugi::mpeg::test
