// Tests on scenario lines: begins-with, byte search, and the Shift-JIS-aware search that only
// tries character starts.
#pragma once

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

}  // namespace tsumugi
