// Character classes of expressions (number and operator characters in half- and full-width
// forms) and reading the leading integer of a text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tsumugi {

/// The half-width counterpart of the full-width character at text (０-９, ％, ／, ＊, －, ＋,
/// （, ）, and the full-width space, which becomes a space), or 0 when the two bytes there are
/// none of these. text must hold at least one byte before its terminator.
char HalfWidthOf(const char* text);

/// True when the byte is a half-width digit, "%", "/", "*", "-", "+", "(", ")" or space.
bool IsHalfNumberChar(char c);

/// True when text consists only of number and operator characters, half- or full-width,
/// spaces and tabs (an empty text counts as number text; "." does not).
bool IsNumberText(const char* text);

/// The leading integer of a text like atoi: leading blanks, an optional sign, decimal digits up
/// to the first other character; 0 when there are none. Saturates at the int range.
int32_t LeadingInteger(const char* text);

}  // namespace tsumugi
