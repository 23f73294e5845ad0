// The Japanese (JIS) keyboard layout as the system's keyboard layout service gives it: the
// virtual key that types a character, and the virtual keys of the layout's punctuation keys.
#pragma once

#include <string_view>

namespace tsumugi::platform {

/// Virtual-key codes of the JIS layout's punctuation keys (values as on Windows).
enum JisKey : int {
  kVkJisSemicolon = 0xBB,     ///< ";" (れ)
  kVkJisComma = 0xBC,         ///< "," (ね)
  kVkJisMinus = 0xBD,         ///< "-" (ほ)
  kVkJisPeriod = 0xBE,        ///< "." (る)
  kVkJisSlash = 0xBF,         ///< "/" (め)
  kVkJisColon = 0xBA,         ///< ":" (け)
  kVkJisAt = 0xC0,            ///< "@" (゛)
  kVkJisOpenBracket = 0xDB,   ///< "[" (゜)
  kVkJisYen = 0xDC,           ///< "¥" (ー)
  kVkJisCloseBracket = 0xDD,  ///< "]" (む)
  kVkJisCaret = 0xDE,         ///< "^" (へ)
  kVkJisBackslash = 0xE2,     ///< "\" (ろ)
};

/// The virtual key that types a single-byte character (code page 932) on the JIS layout, with
/// the shift state dropped: capitals and small letters give the letter's key, the half-width
/// katakana of the kana layout their kana key (small kana and "ｦ" the key of their shifted
/// form). 0 for a character no key types (the end of a string among them).
int JisVirtualKey(unsigned char c);

/// The virtual key an unshifted JIS key sends for a character of UTF-8 text: letters (either
/// case), digits, " " and the punctuation - ^ ¥ @ [ ; : ] , . / \. 0 for anything else. The
/// character is taken from the front of text and removed.
int JisKeyForText(std::string_view& text);

}  // namespace tsumugi::platform
