// The JIS keyboard layout: which key types each single-byte character, and which key each
// character of a driver's text stands for.
#include "platform/jis_keyboard.h"

namespace tsumugi::platform {

namespace {

// The half-width katakana 0xA6 .. 0xDF in code order, each with the key that types it on the
// kana layout. The small kana and "ｦ" are the shifted forms of the keys of "ｱ" ... "ﾜ"; "｡",
// "｢", "｣", "､", "･" the shifted forms of the punctuation keys.
constexpr int kKanaKeys[] = {
    '0',                 // A6 ｦ (shift 0)
    '3',                 // A7 ｧ
    'E',                 // A8 ｨ
    '4',                 // A9 ｩ
    '5',                 // AA ｪ
    '6',                 // AB ｫ
    '7',                 // AC ｬ
    '8',                 // AD ｭ
    '9',                 // AE ｮ
    'Z',                 // AF ｯ
    kVkJisYen,           // B0 ｰ
    '3',                 // B1 ｱ
    'E',                 // B2 ｲ
    '4',                 // B3 ｳ
    '5',                 // B4 ｴ
    '6',                 // B5 ｵ
    'T',                 // B6 ｶ
    'G',                 // B7 ｷ
    'H',                 // B8 ｸ
    kVkJisColon,         // B9 ｹ
    'B',                 // BA ｺ
    'X',                 // BB ｻ
    'D',                 // BC ｼ
    'R',                 // BD ｽ
    'P',                 // BE ｾ
    'C',                 // BF ｿ
    'Q',                 // C0 ﾀ
    'A',                 // C1 ﾁ
    'Z',                 // C2 ﾂ
    'W',                 // C3 ﾃ
    'S',                 // C4 ﾄ
    'U',                 // C5 ﾅ
    'I',                 // C6 ﾆ
    '1',                 // C7 ﾇ
    kVkJisComma,         // C8 ﾈ
    'K',                 // C9 ﾉ
    'F',                 // CA ﾊ
    'V',                 // CB ﾋ
    '2',                 // CC ﾌ
    kVkJisCaret,         // CD ﾍ
    kVkJisMinus,         // CE ﾎ
    'J',                 // CF ﾏ
    'N',                 // D0 ﾐ
    kVkJisCloseBracket,  // D1 ﾑ
    kVkJisSlash,         // D2 ﾒ
    'M',                 // D3 ﾓ
    '7',                 // D4 ﾔ
    '8',                 // D5 ﾕ
    '9',                 // D6 ﾖ
    'O',                 // D7 ﾗ
    'L',                 // D8 ﾘ
    kVkJisPeriod,        // D9 ﾙ
    kVkJisSemicolon,     // DA ﾚ
    kVkJisBackslash,     // DB ﾛ
    '0',                 // DC ﾜ
    'Y',                 // DD ﾝ
    kVkJisAt,            // DE ﾞ
    kVkJisOpenBracket,   // DF ﾟ
};

// Punctuation of the unshifted keys, as a single byte: 0x5C is "¥" in code page 932.
int PunctuationKey(unsigned char c) {
  switch (c) {
    case '-':
      return kVkJisMinus;
    case '^':
      return kVkJisCaret;
    case '@':
      return kVkJisAt;
    case '[':
      return kVkJisOpenBracket;
    case ';':
      return kVkJisSemicolon;
    case ':':
      return kVkJisColon;
    case ']':
      return kVkJisCloseBracket;
    case ',':
      return kVkJisComma;
    case '.':
      return kVkJisPeriod;
    case '/':
      return kVkJisSlash;
    default:
      return 0;
  }
}

}  // namespace

int JisVirtualKey(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  if (c == 0x5C) return kVkJisYen;
  if (c >= 0xA6 && c <= 0xDF) return kKanaKeys[c - 0xA6];
  return PunctuationKey(c);
}

int JisKeyForText(std::string_view& text) {
  if (text.empty()) return 0;
  // "¥" is two bytes in UTF-8; every other character with a key is one.
  if (text.substr(0, 2) == "\xC2\xA5") {
    text.remove_prefix(2);
    return kVkJisYen;
  }
  const auto c = static_cast<unsigned char>(text.front());
  if (c >= 0x80) {
    // The rest of a character no key sends.
    text.remove_prefix(1);
    while (!text.empty() && (static_cast<unsigned char>(text.front()) & 0xC0) == 0x80) {
      text.remove_prefix(1);
    }
    return 0;
  }
  text.remove_prefix(1);
  if (c == '\\') return kVkJisBackslash;
  if (c == ' ') return 0x20;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
    return JisVirtualKey(c);
  }
  return PunctuationKey(c);
}

}  // namespace tsumugi::platform
