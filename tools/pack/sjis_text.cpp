// UTF-8 <-> Shift-JIS (code page 932) with the platform's conversions, checked line by line so
// that a refusal can name the line and the character.
#include "sjis_text.h"

#include <cstdio>
#include <string_view>

#include "platform/encoding.h"
#include "platform/files.h"

namespace tsumugi::pack {

namespace {

// Length of the valid UTF-8 sequence at i, or 0 when the bytes there are not one.
size_t Utf8SequenceLength(const std::string& s, size_t i, unsigned& codePoint) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned c = byte(i);
  size_t length = c < 0x80             ? 1
                  : (c & 0xE0) == 0xC0 ? 2
                  : (c & 0xF0) == 0xE0 ? 3
                  : (c & 0xF8) == 0xF0 ? 4
                                       : 0;
  // A stray continuation byte gives length 0, and a sequence cut off by the end of s is refused
  // here, before the loop below reads its bytes.
  if (length == 0 || i + length > s.size()) return 0;
  // The mask strips the length marker from the lead byte: 0xFF >> 4 = 0x0F for length 3. E3 81 93
  // starts as 3, is 0xC1 after the second byte and 0x3053 after the third.
  codePoint = length == 1 ? c : c & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
  // below 0x80, so this overlong form is refused.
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
  // Stops at the first problem, so a line reports at most one. On false, out still holds the
  // characters converted before it.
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
    // NUL, 0x1A and CR must be tested before the general check for bytes below 0x20, which would
    // otherwise catch them with a vaguer message.
    if (codePoint == 0) {
      problems.push_back({lineNumber, "NUL byte (would end the line in the player)"});
      return false;
    }
    if (codePoint == 0x1A) {
      problems.push_back({lineNumber, "byte 0x1A (ends a text file when the player reads it)"});
      return false;
    }
    // PackText cuts the CR of a CR LF pair before the call, so one seen here is a stray: "a\r\r\n"
    // still fails on its first CR.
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
      std::string sjis;
      std::string back;
      // Each character makes the round trip alone, so that a failure can be pinned to it.
      const bool converts =
          platform::Utf8ToSjis(character, sjis) && platform::SjisToUtf8(sjis, back);
      if (!converts || back != character) {
        std::string message = "character " + CodePointName(codePoint, character);
        if (!converts) {
          message += " has no Shift-JIS form";
        } else {
          // Code page 932 maps a few characters one way only (U+301C WAVE DASH is stored as the
          // code that reads back as U+FF5E): name the character that would come back.
          unsigned backPoint = 0;
          Utf8SequenceLength(back, 0, backPoint);
          message += " would come back as " + CodePointName(backPoint, back) + "; write that";
        }
        problems.push_back({lineNumber, message});
        return false;
      }
      out += sjis;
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
    // The contentEnd > start test keeps an empty line from looking at the byte before it. A CR at
    // the very end of the text, with no LF, stays in and is refused by PackLine.
    if (hasEnd && contentEnd > start && utf8[contentEnd - 1] == '\r') --contentEnd;
    // PackLine stands left of the && so that it runs even after a failed line; swapped, problems
    // would list just the first bad line.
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
    // Splitting raw bytes works because the second byte of a Shift-JIS pair is 0x40 or higher, so
    // 0x0A cannot be half of a character.
    size_t end = sjis.find('\n', start);
    bool hasEnd = end != std::string::npos;
    if (!hasEnd) end = sjis.size();
    std::string utf8;
    if (platform::SjisToUtf8(std::string_view(sjis).substr(start, end - start), utf8)) {
      utf8Out += utf8;
    } else {
      // The bad line adds no text, but its LF still follows, so the lines after it are converted
      // and numbered as usual.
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
  // PackText accepts an LF as a line end, so a name containing one would pass without the last
  // test on out.
  return utf8Name.find('\\') == std::string::npos && PackText(utf8Name, out, problems) &&
         out.find('\n') == std::string::npos;
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  // Counts a last line that no LF closes: "a\nb" and "a\nb\n" both give 2, and empty text gives 0.
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

int LongestLine(const std::string& text, int& lineNumber) {
  int longest = 0;
  int current = 0;
  int number = 1;
  lineNumber = 0;
  // The extra pass at i == text.size() closes a last line without LF.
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
