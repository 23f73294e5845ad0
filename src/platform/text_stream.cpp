// Windows text-mode streams over stdio: reading turns CR LF into LF and stops at a byte 0x1A;
// writing turns LF into CR LF.
#include "platform/text_stream.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace tsumugi::platform {

namespace {

constexpr int kEndOfText = 0x1A;

}  // namespace

TextReader::~TextReader() {
  if (mFile != nullptr) std::fclose(mFile);
}

std::unique_ptr<TextReader> TextReader::Open(std::string_view sjisName) {
  return OpenHost(ResolveGamePath(sjisName));
}

std::unique_ptr<TextReader> TextReader::OpenHost(const std::string& hostPath) {
  std::FILE* f = OpenRegularFile(hostPath);
  if (f == nullptr) return nullptr;
  return std::make_unique<TextReader>(Key{}, f);
}

int TextReader::Get() {
  if (mEnded) return -1;
  int c;
  if (mPending != -2) {
    c = mPending;
    mPending = -2;
  } else {
    c = getc_unlocked(mFile);
  }
  if (c == EOF) {
    if (std::ferror(mFile)) mError = true;
    mEnded = true;
    return -1;
  }
  if (c == kEndOfText) {
    mEnded = true;
    return -1;
  }
  if (c == '\r') {
    // Only the pair CR LF is one line end; a lone CR stays, and the byte after it is kept for
    // the next call.
    const int next = getc_unlocked(mFile);
    if (next == '\n') return '\n';
    mPending = next;
  }
  return c;
}

bool TextReader::ReadLine(std::string& line, size_t bufSize) {
  line.clear();
  // fgets with room for nothing but the terminator reads nothing; treating that as the end
  // keeps a caller's read loop from spinning.
  if (bufSize < 2) return false;
  while (line.size() + 1 < bufSize) {
    const int c = Get();
    if (c < 0) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

TextWriter::~TextWriter() { Close(); }

std::unique_ptr<TextWriter> TextWriter::Create(std::string_view sjisName) {
  std::string path;
  if (!ResolveGamePathForWrite(sjisName, path)) return nullptr;
  return CreateHost(path);
}

std::unique_ptr<TextWriter> TextWriter::CreateHost(const std::string& hostPath) {
  std::unique_ptr<FileReplacement> file = FileReplacement::Begin(hostPath);
  if (file == nullptr) return nullptr;
  return std::make_unique<TextWriter>(Key{}, std::move(file));
}

std::unique_ptr<TextWriter> TextWriter::OverStream(std::FILE* stream) {
  std::unique_ptr<FileReplacement> file = FileReplacement::OverStream(stream);
  if (file == nullptr) return nullptr;
  return std::make_unique<TextWriter>(Key{}, std::move(file));
}

TextWriter::TextWriter(Key, std::unique_ptr<FileReplacement> file)
    : mReplacement(std::move(file)), mFile(mReplacement->Stream()) {}

bool TextWriter::Write(std::string_view bytes) {
  if (mFile == nullptr) {
    mError = true;
    return false;
  }
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    const size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    if (end > start && std::fwrite(bytes.data() + start, 1, end - start, mFile) != end - start) {
      mError = true;
    }
    if (lf == std::string_view::npos) break;
    if (std::fwrite("\r\n", 1, 2, mFile) != 2) mError = true;
    start = lf + 1;
  }
  return !mError;
}

bool TextWriter::Printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    mError = true;
    return false;
  }
  if (static_cast<size_t>(n) < sizeof small) return Write(std::string_view(small, n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  big.resize(static_cast<size_t>(n));
  return Write(big);
}

bool TextWriter::Close() {
  if (mFile == nullptr) return !mError;
  mFile = nullptr;
  // A text that failed half-way never replaces the file it was meant for. Whether the close
  // itself failed is kept apart: a full disk fails the writes and then the close's flush too.
  if (mError) {
    mCloseFailed = !mReplacement->Abandon();
  } else {
    mCloseFailed = !mReplacement->Commit();
  }
  if (mCloseFailed) mError = true;
  mReplacement.reset();
  return !mError;
}

}  // namespace tsumugi::platform
