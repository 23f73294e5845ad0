// Tests on scenario lines: begins-with, byte search, the Shift-JIS-aware search that only
// tries character starts, and cutting a text to a field without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace tsumugi {

/// The line's first bytes equal the keyword's bytes.
bool BeginsWith(const char* line, const char* keyword);

/// The word's bytes occur anywhere in the line (plain byte search).
bool Contains(const char* line, const char* word);

/// Position of the first occurrence of word in text that begins on a character start
/// (a byte 0x80-0x9F or 0xE0-0xFF leads a two-byte character); -1 when none or word is empty.
int FindText(const char* text, const char* word);

/// Like FindText, the position of the last such occurrence; -1 when none.
int FindLastText(const char* text, const char* word);

/// True when the byte leads a two-byte Shift-JIS character.
inline bool IsLeadByte(unsigned char c) { return (c >= 0x80 && c <= 0x9F) || c >= 0xE0; }

/// The length of text's longest start of at most maxBytes bytes that splits no character (a
/// lead byte with a byte after it is one character; a lead byte at the very end is one byte).
size_t FitLength(std::string_view text, size_t maxBytes);

/// Copies text into the field to of size bytes, cut by FitLength to size - 1, and ends it
/// with a NUL. Nothing happens when size is 0.
void StoreFitting(char* to, size_t size, std::string_view text);

}  // namespace tsumugi
