// Number characters of expressions and the leading-integer conversion.
#include "base/number_text.h"

#include <climits>
#include <cstring>

#include "platform/sjis_literal.h"

namespace tsumugi {

namespace {

struct FullWidthChar {
  const char* full;
  char half;
};

// The full-width forms an expression may use, with the half-width characters they stand for.
constexpr FullWidthChar kFullWidth[] = {
    {u8"０"_sj, '0'}, {u8"１"_sj, '1'}, {u8"２"_sj, '2'}, {u8"３"_sj, '3'}, {u8"４"_sj, '4'},
    {u8"５"_sj, '5'}, {u8"６"_sj, '6'}, {u8"７"_sj, '7'}, {u8"８"_sj, '8'}, {u8"９"_sj, '9'},
    {u8"％"_sj, '%'}, {u8"／"_sj, '/'}, {u8"＊"_sj, '*'}, {u8"－"_sj, '-'}, {u8"＋"_sj, '+'},
    {u8"（"_sj, '('}, {u8"）"_sj, ')'}, {u8"　"_sj, ' '},
};

}  // namespace

char HalfWidthOf(const char* text) {
  // Guards the two-byte comparison: a lone byte before the terminator matches nothing. Returning 0
  // is unambiguous because no table entry has 0 as its half-width form.
  if (text[0] == '\0' || text[1] == '\0') return 0;
  for (const FullWidthChar& f : kFullWidth) {
    if (text[0] == f.full[0] && text[1] == f.full[1]) return f.half;
  }
  return 0;
}

bool IsHalfNumberChar(char c) {
  // strchr also finds the terminator, so without the test for 0 a NUL byte would count as a number
  // character.
  return (c >= '0' && c <= '9') || (c != '\0' && std::strchr("%/*-+() ", c) != nullptr);
}

bool IsNumberText(const char* text) {
  size_t i = 0;
  while (text[i] != '\0') {
    if (IsHalfNumberChar(text[i]) || text[i] == '\t') {
      i += 1;
    } else if (HalfWidthOf(text + i) != 0) {
      // Both bytes are skipped together. In Shift-JIS "０" is 0x82 0x4F, and 0x4F on its own is the
      // letter O, which would be rejected.
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// Full-width digits are not converted here, so "１２" yields 0.
int32_t LeadingInteger(const char* text) {
  size_t i = 0;
  while (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')) ++i;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  int64_t value = 0;
  for (; text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The cap is one above INT_MAX so that "-2147483648" stays exact while "2147483648" becomes
    // 2147483647. It also keeps the 64-bit value from overflowing on long digit runs.
    if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace tsumugi
