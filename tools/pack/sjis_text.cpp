// UTF-8 <-> Shift-JIS (code page 932) through glibc's iconv, checked line by line so that a
// refusal can name the line and the character.
#include "sjis_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace tsumugi::pack {

namespace {

// One conversion direction; the descriptor is closed with the object.
class Converter {
 public:
  Converter(const char* to, const char* from) : mCd(iconv_open(to, from)) {}
  ~Converter() {
    if (mCd != reinterpret_cast<iconv_t>(-1)) iconv_close(mCd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole input converted, or nothing when any byte does not convert.
  std::optional<std::string> Convert(const std::string& in) {
    if (mCd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    iconv(mCd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[4096];
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t r = iconv(mCd, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      if (r == static_cast<size_t>(-1) && errno != E2BIG) return std::nullopt;
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(mCd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    return out;
  }

 private:
  iconv_t mCd;
};

Converter& ToSjis() {
  static Converter c("CP932", "UTF-8");
  return c;
}

Converter& FromSjis() {
  static Converter c("UTF-8", "CP932");
  return c;
}

// Length of the valid UTF-8 sequence at i, or 0 when the bytes there are not one.
size_t Utf8SequenceLength(const std::string& s, size_t i, unsigned& codePoint) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned c = byte(i);
  size_t length = c < 0x80             ? 1
                  : (c & 0xE0) == 0xC0 ? 2
                  : (c & 0xF0) == 0xE0 ? 3
                  : (c & 0xF8) == 0xF0 ? 4
                                       : 0;
  if (length == 0 || i + length > s.size()) return 0;
  codePoint = length == 1 ? c : c & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kMin[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return 0;
  }
  return length;
}

std::string CodePointName(unsigned codePoint, const std::string& utf8) {
  char name[64];
  std::snprintf(name, sizeof name, "U+%04X", codePoint);
  if (codePoint == 0xFEFF) return std::string(name) + " (byte order mark; save without BOM)";
  return std::string(name) + " '" + utf8 + "'";
}

// Converts one line (no line end) and checks that it comes back unchanged.
bool PackLine(const std::string& line, int lineNumber, std::string& out,
              std::vector<TextProblem>& problems) {
  for (size_t i = 0; i < line.size();) {
    unsigned codePoint = 0;
    size_t length = Utf8SequenceLength(line, i, codePoint);
    if (length == 0) {
      char message[96];
      std::snprintf(message, sizeof message, "invalid UTF-8 byte 0x%02X at column %zu",
                    static_cast<unsigned char>(line[i]), i + 1);
      problems.push_back({lineNumber, message});
      return false;
    }
    const std::string character = line.substr(i, length);
    if (codePoint == 0) {
      problems.push_back({lineNumber, "NUL byte (would end the line in the player)"});
      return false;
    }
    if (codePoint == 0x1A) {
      problems.push_back({lineNumber, "byte 0x1A (ends a text file when the player reads it)"});
      return false;
    }
    if (codePoint == '\r') {
      problems.push_back({lineNumber, "carriage return not followed by a line feed"});
      return false;
    }
    if (codePoint < 0x20 && codePoint != '\t') {
      // Other control bytes could scramble into bytes that a text-mode read treats specially
      // (0x01 becomes 0x1A); scenario and settings text has no use for them.
      char message[64];
      std::snprintf(message, sizeof message, "control character 0x%02X", codePoint);
      problems.push_back({lineNumber, message});
      return false;
    }
    if (codePoint < 0x80) {
      out.push_back(line[i]);
    } else {
      std::optional<std::string> sjis = ToSjis().Convert(character);
      std::optional<std::string> back;
      if (sjis) back = FromSjis().Convert(*sjis);
      if (!sjis || !back || *back != character) {
        std::string message = "character " + CodePointName(codePoint, character);
        if (!sjis || !back) {
          message += " has no Shift-JIS form";
        } else {
          // Code page 932 maps a few characters one way only (U+301C WAVE DASH is stored as the
          // code that reads back as U+FF5E): name the character that would come back.
          unsigned backPoint = 0;
          Utf8SequenceLength(*back, 0, backPoint);
          message += " would come back as " + CodePointName(backPoint, *back) + "; write that";
        }
        problems.push_back({lineNumber, message});
        return false;
      }
      out += *sjis;
    }
    i += length;
  }
  return true;
}

}  // namespace

bool PackText(const std::string& utf8, std::string& sjisOut, std::vector<TextProblem>& problems) {
  sjisOut.clear();
  bool ok = true;
  int lineNumber = 1;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    bool hasEnd = end != std::string::npos;
    if (!hasEnd) end = utf8.size();
    size_t contentEnd = end;
    if (hasEnd && contentEnd > start && utf8[contentEnd - 1] == '\r') --contentEnd;
    ok = PackLine(utf8.substr(start, contentEnd - start), lineNumber, sjisOut, problems) && ok;
    if (!hasEnd) break;
    sjisOut.push_back('\n');
    start = end + 1;
    ++lineNumber;
  }
  return ok;
}

bool UnpackText(const std::string& sjis, std::string& utf8Out, std::vector<TextProblem>& problems) {
  utf8Out.clear();
  bool ok = true;
  int lineNumber = 1;
  size_t start = 0;
  while (start <= sjis.size()) {
    size_t end = sjis.find('\n', start);
    bool hasEnd = end != std::string::npos;
    if (!hasEnd) end = sjis.size();
    std::optional<std::string> utf8 = FromSjis().Convert(sjis.substr(start, end - start));
    if (utf8) {
      utf8Out += *utf8;
    } else {
      problems.push_back({lineNumber, "bytes that are not Shift-JIS text"});
      ok = false;
    }
    if (!hasEnd) break;
    utf8Out.push_back('\n');
    start = end + 1;
    ++lineNumber;
  }
  return ok;
}

std::string TextModeRead(const std::string& stored) {
  std::string text;
  text.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    char c = stored[i];
    if (c == 0x1A) break;
    if (c == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
    text.push_back(c);
  }
  return text;
}

bool NameHasShiftJisForm(const std::string& utf8Name) {
  std::string out;
  std::vector<TextProblem> problems;
  return utf8Name.find('\\') == std::string::npos && PackText(utf8Name, out, problems) &&
         out.find('\n') == std::string::npos;
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

int LongestLine(const std::string& text, int& lineNumber) {
  int longest = 0;
  int current = 0;
  int number = 1;
  lineNumber = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      if (current > longest) {
        longest = current;
        lineNumber = number;
      }
      current = 0;
      ++number;
    } else {
      ++current;
    }
  }
  return longest;
}

}  // namespace tsumugi::pack
