// Number characters of expressions and the leading-integer conversion.
#include "vars/number_text.h"

#include <climits>
#include <cstring>

namespace tsumugi {

namespace {

struct FullWidthChar {
  const char* full;
  char half;
};

// The full-width forms an expression may use, with the half-width characters they stand for.
constexpr FullWidthChar kFullWidth[] = {
    {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'},
    {"６", '6'}, {"７", '7'}, {"８", '8'}, {"９", '9'}, {"％", '%'}, {"／", '/'},
    {"＊", '*'}, {"－", '-'}, {"＋", '+'}, {"（", '('}, {"）", ')'}, {"　", ' '},
};

}  // namespace

// Returns 0 when no pair matches, which is unambiguous because no table entry maps to a zero byte.
// The terminator test comes first, so a lone last byte is never paired with what lies behind the
// text.
char HalfWidthOf(const char* text) {
  if (text[0] == '\0' || text[1] == '\0') return 0;
  for (const FullWidthChar& f : kFullWidth) {
    if (text[0] == f.full[0] && text[1] == f.full[1]) return f.half;
  }
  return 0;
}

bool IsHalfNumberChar(char c) {
  return (c >= '0' && c <= '9') || (c != '\0' && std::strchr("%/*-+() ", c) != nullptr);
}

// Empty text passes. A full-width match advances two bytes, so its second byte is not tested on
// its own.
bool IsNumberText(const char* text) {
  size_t i = 0;
  while (text[i] != '\0') {
    if (IsHalfNumberChar(text[i]) || text[i] == '\t') {
      i += 1;
    } else if (HalfWidthOf(text + i) != 0) {
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// Text after the digits is ignored and no digits give 0: "12abc" yields 12, "- 5" yields 0.
int32_t LeadingInteger(const char* text) {
  size_t i = 0;
  while (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')) ++i;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  int64_t value = 0;
  for (; text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at 2147483648 keeps the next multiplication within 64 bits, yet still lets
    // a minus sign reach INT_MIN; without the sign it becomes INT_MAX below.
    if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace tsumugi
