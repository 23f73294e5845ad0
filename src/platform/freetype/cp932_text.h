// Shift-JIS text (code page 932, whole: NEC row 13, the NEC-selected and IBM extensions, the
// half-width kana) split into characters as Windows converts it for drawing: Unicode code
// points, an invalid or cut sequence as "・".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsumugi::platform {

/// What a byte sequence that is no character becomes: the code page's default character "・".
inline constexpr char32_t kCp932DefaultChar = 0x30FB;

/// The characters of Shift-JIS text. A lead byte with a trail byte is one character (a trail
/// 0x5C or 0x7C stays in it); a two-byte code the code page does not define, and a user-defined
/// code (no face holds those), is one "・"; a lead byte without a trail byte (another byte
/// follows, or the text ends) is one "・" and the byte after it is read as its own; the bytes
/// 0x80, 0xA0 and 0xFD-0xFF are one "・" each.
std::u32string DecodeCp932(std::string_view sjis);

/// True for the characters that come from one byte (ASCII and the half-width kana): a glyph
/// borrowed from another face is drawn in half the face's width, other characters in the
/// whole width.
inline bool IsSingleByteChar(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

}  // namespace tsumugi::platform
