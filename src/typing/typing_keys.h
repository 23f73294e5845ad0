// The key strings of the typing game: a reading in hiragana turned into the keys to press, as
// romaji or as the half-width kana of the kana keyboard layout.
#pragma once

#include <string>

namespace tsumugi {

/// The romaji keys of a Shift-JIS reading (lower-case letters, digits and "-"), into keys.
/// False, with keys as far as they got, at the first character the table does not know.
bool ToRomajiKeys(const char* reading, std::string& keys);

/// The half-width katakana (code page 932 single bytes) of a Shift-JIS reading, voiced and
/// semi-voiced kana as the base followed by its mark; full-width letters and digits as in
/// ToRomajiKeys. False at the first character it does not know.
bool ToKanaKeys(const char* reading, std::string& keys);

}  // namespace tsumugi
