// Code page 932 decoding for drawing: a table of every two-byte code, read once from glibc's
// "CP932" converter (which holds Microsoft's table, the NEC and IBM extensions included), and
// the byte rules of the code page around it.
#include "platform/freetype/cp932_text.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>

namespace tsumugi::platform {

namespace {

constexpr int kLeadCount = 256;
constexpr int kTrailCount = 256;

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
bool IsUserDefinedLead(unsigned char c) { return c >= 0xF0 && c <= 0xF9; }

// Code points of the two-byte codes by lead and trail byte; 0 where the code page defines none.
using Table = std::array<char16_t, kLeadCount * kTrailCount>;

std::unique_ptr<Table> BuildTable() {
  auto table = std::make_unique<Table>();
  table->fill(0);
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLead(static_cast<unsigned char>(lead)) ||
        IsUserDefinedLead(static_cast<unsigned char>(lead))) {
      continue;
    }
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrail(static_cast<unsigned char>(trail))) continue;
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char out[8];
      char* inPtr = in;
      size_t inLeft = 2;
      char* outPtr = out;
      size_t outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
      if (rc == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 2) continue;
      const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                  (static_cast<unsigned char>(out[1]) << 8));
      (*table)[lead * kTrailCount + trail] = unit;
    }
  }
  iconv_close(cd);
  return table;
}

const Table& Cp932Table() {
  static const std::unique_ptr<Table> table = BuildTable();
  return *table;
}

}  // namespace

std::u32string DecodeCp932(std::string_view sjis) {
  const Table& table = Cp932Table();
  std::u32string out;
  out.reserve(sjis.size());
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
    } else if (c >= 0xA1 && c <= 0xDF) {
      out.push_back(0xFF61 + (c - 0xA1));
      ++i;
    } else if (IsLead(c) && i + 1 < sjis.size() &&
               IsTrail(static_cast<unsigned char>(sjis[i + 1]))) {
      const char16_t unit = table[c * kTrailCount + static_cast<unsigned char>(sjis[i + 1])];
      out.push_back(unit != 0 ? unit : kCp932DefaultChar);
      i += 2;
    } else {
      out.push_back(kCp932DefaultChar);
      ++i;
    }
  }
  return out;
}

}  // namespace tsumugi::platform
