// Shift-JIS (code page 932) <-> UTF-8 with glibc's iconv, one cached conversion handle per
// direction and thread.
#include "platform/encoding.h"

#include <errno.h>
#include <iconv.h>

#include <string>
#include <string_view>

namespace tsumugi::platform {

namespace {

// An iconv handle opened once per thread (the audio thread may convert names too) and closed
// with the thread.
class Converter {
 public:
  Converter(const char* to, const char* from) : mHandle(iconv_open(to, from)) {}
  ~Converter() {
    if (Valid()) iconv_close(mHandle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return mHandle != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as possible; a byte sequence that does not convert is passed to onBad,
  // which appends a replacement and says how many input bytes it consumed.
  template <typename OnBad>
  bool Convert(std::string_view in, std::string& out, OnBad onBad) {
    out.clear();
    if (!Valid()) return false;
    iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
    bool clean = true;
    char buffer[512];
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      const size_t rc = iconv(mHandle, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ (no mapping) or EINVAL (cut off at the end): hand over one sequence and go on.
      clean = false;
      const size_t used = onBad(std::string_view(inPtr, inLeft), out);
      inPtr += used;
      inLeft -= used;
      iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
    }
    return clean;
  }

 private:
  iconv_t mHandle;
};

Converter& SjisToUtf8Converter() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& Utf8ToSjisConverter() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

// Length of the UTF-8 sequence that starts with lead (1 for stray bytes).
size_t Utf8SequenceLength(unsigned char lead, size_t available) {
  size_t n = 1;
  if (lead >= 0xF0 && lead < 0xF8) {
    n = 4;
  } else if (lead >= 0xE0) {
    n = 3;
  } else if (lead >= 0xC0) {
    n = 2;
  }
  return n <= available ? n : available;
}

}  // namespace

bool SjisToUtf8(std::string_view sjis, std::string& utf8Out) {
  Converter& converter = SjisToUtf8Converter();
  if (!converter.Valid()) {
    utf8Out.assign(sjis);
    return false;
  }
  return converter.Convert(sjis, utf8Out, [](std::string_view rest, std::string& o) {
    // Keep the byte as it is: names on disk may hold raw bytes that are not Shift-JIS.
    o.push_back(rest[0]);
    return size_t{1};
  });
}

std::string SjisToUtf8(std::string_view sjis) {
  std::string out;
  SjisToUtf8(sjis, out);
  return out;
}

bool Utf8ToSjis(std::string_view utf8, std::string& sjisOut) {
  Converter& converter = Utf8ToSjisConverter();
  if (!converter.Valid()) {
    sjisOut.assign(utf8);
    return false;
  }
  return converter.Convert(utf8, sjisOut, [](std::string_view rest, std::string& o) {
    o.push_back('?');
    return Utf8SequenceLength(static_cast<unsigned char>(rest[0]), rest.size());
  });
}

}  // namespace tsumugi::platform
