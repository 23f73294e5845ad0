// The two conversions of a reading into key strings. Both walk the Shift-JIS reading one
// character at a time; the romaji table tries its two-character entries first.
#include "typing/typing_keys.h"

#include <cstring>
#include <string_view>

#include "platform/sjis_literal.h"

namespace tsumugi {

namespace {

struct Entry {
  const char* kana;
  const char* keys;
};

// Two kana that make one sound of their own; they win over the entry of their first kana.
constexpr Entry kRomajiPairs[] = {
    {u8"てゃ"_sj, "tha"}, {u8"てぃ"_sj, "thi"}, {u8"てゅ"_sj, "thu"}, {u8"てぇ"_sj, "the"},
    {u8"てょ"_sj, "tho"}, {u8"ふぁ"_sj, "fa"},  {u8"ふぃ"_sj, "fi"},  {u8"ふぇ"_sj, "fe"},
    {u8"ふぉ"_sj, "fo"},  {u8"ヴぁ"_sj, "va"},  {u8"ヴぃ"_sj, "vi"},  {u8"ヴぇ"_sj, "ve"},
    {u8"ヴぉ"_sj, "vo"},  {u8"じゃ"_sj, "jya"}, {u8"じょ"_sj, "jyo"}, {u8"いぇ"_sj, "ye"},
    {u8"うぃ"_sj, "wi"},  {u8"うぇ"_sj, "we"},
};

// One kana each: Kunrei-shiki, with し si, ち ti, つ tu, ふ fu, じ ji, ぢ di, づ du.
constexpr Entry kRomajiSingles[] = {
    {u8"あ"_sj, "a"},  {u8"い"_sj, "i"},  {u8"う"_sj, "u"},  {u8"え"_sj, "e"},  {u8"お"_sj, "o"},
    {u8"か"_sj, "ka"}, {u8"き"_sj, "ki"}, {u8"く"_sj, "ku"}, {u8"け"_sj, "ke"}, {u8"こ"_sj, "ko"},
    {u8"が"_sj, "ga"}, {u8"ぎ"_sj, "gi"}, {u8"ぐ"_sj, "gu"}, {u8"げ"_sj, "ge"}, {u8"ご"_sj, "go"},
    {u8"さ"_sj, "sa"}, {u8"し"_sj, "si"}, {u8"す"_sj, "su"}, {u8"せ"_sj, "se"}, {u8"そ"_sj, "so"},
    {u8"ざ"_sj, "za"}, {u8"じ"_sj, "ji"}, {u8"ず"_sj, "zu"}, {u8"ぜ"_sj, "ze"}, {u8"ぞ"_sj, "zo"},
    {u8"た"_sj, "ta"}, {u8"ち"_sj, "ti"}, {u8"つ"_sj, "tu"}, {u8"て"_sj, "te"}, {u8"と"_sj, "to"},
    {u8"だ"_sj, "da"}, {u8"ぢ"_sj, "di"}, {u8"づ"_sj, "du"}, {u8"で"_sj, "de"}, {u8"ど"_sj, "do"},
    {u8"な"_sj, "na"}, {u8"に"_sj, "ni"}, {u8"ぬ"_sj, "nu"}, {u8"ね"_sj, "ne"}, {u8"の"_sj, "no"},
    {u8"は"_sj, "ha"}, {u8"ひ"_sj, "hi"}, {u8"ふ"_sj, "fu"}, {u8"へ"_sj, "he"}, {u8"ほ"_sj, "ho"},
    {u8"ば"_sj, "ba"}, {u8"び"_sj, "bi"}, {u8"ぶ"_sj, "bu"}, {u8"べ"_sj, "be"}, {u8"ぼ"_sj, "bo"},
    {u8"ぱ"_sj, "pa"}, {u8"ぴ"_sj, "pi"}, {u8"ぷ"_sj, "pu"}, {u8"ぺ"_sj, "pe"}, {u8"ぽ"_sj, "po"},
    {u8"ま"_sj, "ma"}, {u8"み"_sj, "mi"}, {u8"む"_sj, "mu"}, {u8"め"_sj, "me"}, {u8"も"_sj, "mo"},
    {u8"や"_sj, "ya"}, {u8"ゆ"_sj, "yu"}, {u8"よ"_sj, "yo"}, {u8"ら"_sj, "ra"}, {u8"り"_sj, "ri"},
    {u8"る"_sj, "ru"}, {u8"れ"_sj, "re"}, {u8"ろ"_sj, "ro"}, {u8"わ"_sj, "wa"}, {u8"を"_sj, "wo"},
    {u8"ん"_sj, "n"},  {u8"ヴ"_sj, "vu"}, {u8"ぁ"_sj, "la"}, {u8"ぃ"_sj, "li"}, {u8"ぅ"_sj, "lu"},
    {u8"ぇ"_sj, "le"}, {u8"ぉ"_sj, "lo"}, {u8"ー"_sj, "-"},
};

// Small ゃ, ゅ, ょ turn the last key written into "y" and add their vowel.
constexpr Entry kSmallY[] = {{u8"ゃ"_sj, "a"}, {u8"ゅ"_sj, "u"}, {u8"ょ"_sj, "o"}};

// The kana layout's half-width forms; voiced kana add "ﾞ", semi-voiced "ﾟ".
constexpr Entry kKanaSingles[] = {
    {u8"あ"_sj, u8"ｱ"_sj},  {u8"い"_sj, u8"ｲ"_sj},  {u8"う"_sj, u8"ｳ"_sj},  {u8"え"_sj, u8"ｴ"_sj},
    {u8"お"_sj, u8"ｵ"_sj},  {u8"か"_sj, u8"ｶ"_sj},  {u8"き"_sj, u8"ｷ"_sj},  {u8"く"_sj, u8"ｸ"_sj},
    {u8"け"_sj, u8"ｹ"_sj},  {u8"こ"_sj, u8"ｺ"_sj},  {u8"が"_sj, u8"ｶﾞ"_sj}, {u8"ぎ"_sj, u8"ｷﾞ"_sj},
    {u8"ぐ"_sj, u8"ｸﾞ"_sj}, {u8"げ"_sj, u8"ｹﾞ"_sj}, {u8"ご"_sj, u8"ｺﾞ"_sj}, {u8"さ"_sj, u8"ｻ"_sj},
    {u8"し"_sj, u8"ｼ"_sj},  {u8"す"_sj, u8"ｽ"_sj},  {u8"せ"_sj, u8"ｾ"_sj},  {u8"そ"_sj, u8"ｿ"_sj},
    {u8"ざ"_sj, u8"ｻﾞ"_sj}, {u8"じ"_sj, u8"ｼﾞ"_sj}, {u8"ず"_sj, u8"ｽﾞ"_sj}, {u8"ぜ"_sj, u8"ｾﾞ"_sj},
    {u8"ぞ"_sj, u8"ｿﾞ"_sj}, {u8"た"_sj, u8"ﾀ"_sj},  {u8"ち"_sj, u8"ﾁ"_sj},  {u8"つ"_sj, u8"ﾂ"_sj},
    {u8"て"_sj, u8"ﾃ"_sj},  {u8"と"_sj, u8"ﾄ"_sj},  {u8"だ"_sj, u8"ﾀﾞ"_sj}, {u8"ぢ"_sj, u8"ﾁﾞ"_sj},
    {u8"づ"_sj, u8"ﾂﾞ"_sj}, {u8"で"_sj, u8"ﾃﾞ"_sj}, {u8"ど"_sj, u8"ﾄﾞ"_sj}, {u8"な"_sj, u8"ﾅ"_sj},
    {u8"に"_sj, u8"ﾆ"_sj},  {u8"ぬ"_sj, u8"ﾇ"_sj},  {u8"ね"_sj, u8"ﾈ"_sj},  {u8"の"_sj, u8"ﾉ"_sj},
    {u8"は"_sj, u8"ﾊ"_sj},  {u8"ひ"_sj, u8"ﾋ"_sj},  {u8"ふ"_sj, u8"ﾌ"_sj},  {u8"へ"_sj, u8"ﾍ"_sj},
    {u8"ほ"_sj, u8"ﾎ"_sj},  {u8"ば"_sj, u8"ﾊﾞ"_sj}, {u8"び"_sj, u8"ﾋﾞ"_sj}, {u8"ぶ"_sj, u8"ﾌﾞ"_sj},
    {u8"べ"_sj, u8"ﾍﾞ"_sj}, {u8"ぼ"_sj, u8"ﾎﾞ"_sj}, {u8"ぱ"_sj, u8"ﾊﾟ"_sj}, {u8"ぴ"_sj, u8"ﾋﾟ"_sj},
    {u8"ぷ"_sj, u8"ﾌﾟ"_sj}, {u8"ぺ"_sj, u8"ﾍﾟ"_sj}, {u8"ぽ"_sj, u8"ﾎﾟ"_sj}, {u8"ま"_sj, u8"ﾏ"_sj},
    {u8"み"_sj, u8"ﾐ"_sj},  {u8"む"_sj, u8"ﾑ"_sj},  {u8"め"_sj, u8"ﾒ"_sj},  {u8"も"_sj, u8"ﾓ"_sj},
    {u8"や"_sj, u8"ﾔ"_sj},  {u8"ゆ"_sj, u8"ﾕ"_sj},  {u8"よ"_sj, u8"ﾖ"_sj},  {u8"ら"_sj, u8"ﾗ"_sj},
    {u8"り"_sj, u8"ﾘ"_sj},  {u8"る"_sj, u8"ﾙ"_sj},  {u8"れ"_sj, u8"ﾚ"_sj},  {u8"ろ"_sj, u8"ﾛ"_sj},
    {u8"わ"_sj, u8"ﾜ"_sj},  {u8"を"_sj, u8"ｦ"_sj},  {u8"ん"_sj, u8"ﾝ"_sj},  {u8"ヴ"_sj, u8"ｳﾞ"_sj},
    {u8"ぁ"_sj, u8"ｧ"_sj},  {u8"ぃ"_sj, u8"ｨ"_sj},  {u8"ぅ"_sj, u8"ｩ"_sj},  {u8"ぇ"_sj, u8"ｪ"_sj},
    {u8"ぉ"_sj, u8"ｫ"_sj},  {u8"ゃ"_sj, u8"ｬ"_sj},  {u8"ゅ"_sj, u8"ｭ"_sj},  {u8"ょ"_sj, u8"ｮ"_sj},
    {u8"っ"_sj, u8"ｯ"_sj},  {u8"ー"_sj, u8"ｰ"_sj},
};

constexpr std::string_view kSmallTsu = u8"っ"_sj;

// The length in bytes of the character at the front of text (0 at its end).
size_t CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto c = static_cast<unsigned char>(text.front());
  const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
  return lead && text.size() >= 2 ? 2 : 1;
}

template <size_t N>
const Entry* Match(const Entry (&table)[N], std::string_view text, size_t length) {
  for (const Entry& entry : table) {
    if (std::strlen(entry.kana) == length && text.substr(0, length) == entry.kana) return &entry;
  }
  return nullptr;
}

// Full-width letters give the small letter, full-width digits the digit (Shift-JIS 0x824F ..
// 0x8258 digits, 0x8260 .. 0x8279 capitals, 0x8281 .. 0x829A small letters).
char FullWidthKey(std::string_view text) {
  if (text.size() < 2 || static_cast<unsigned char>(text[0]) != 0x82) return 0;
  const auto c = static_cast<unsigned char>(text[1]);
  if (c >= 0x4F && c <= 0x58) return static_cast<char>('0' + (c - 0x4F));
  if (c >= 0x60 && c <= 0x79) return static_cast<char>('a' + (c - 0x60));
  if (c >= 0x81 && c <= 0x9A) return static_cast<char>('a' + (c - 0x81));
  return 0;
}

}  // namespace

bool ToRomajiKeys(const char* reading, std::string& keys) {
  keys.clear();
  std::string_view text = reading != nullptr ? reading : "";
  // A っ waiting for the next key, which it doubles.
  bool doubleNext = false;
  auto write = [&](std::string_view piece) {
    if (doubleNext && !piece.empty()) keys += piece.front();
    doubleNext = false;
    keys += piece;
  };
  while (!text.empty()) {
    const size_t first = CharLength(text);
    const size_t second = CharLength(text.substr(first));
    if (second > 0) {
      if (const Entry* pair = Match(kRomajiPairs, text, first + second)) {
        write(pair->keys);
        text.remove_prefix(first + second);
        continue;
      }
    }
    if (text.substr(0, first) == kSmallTsu) {
      // At the end, or before another っ, nothing follows to double.
      const std::string_view rest = text.substr(first);
      if (rest.empty() || rest.substr(0, second) == kSmallTsu) {
        write("ltu");
      } else {
        doubleNext = true;
      }
    } else if (const Entry* small = Match(kSmallY, text, first)) {
      // At the very start there is no key to turn into "y".
      if (!keys.empty()) {
        keys.back() = 'y';
        keys += small->keys;
      }
    } else if (const Entry* single = Match(kRomajiSingles, text, first)) {
      write(single->keys);
    } else if (const char letter = FullWidthKey(text.substr(0, first)); letter != 0) {
      write(std::string_view(&letter, 1));
    } else {
      return false;
    }
    text.remove_prefix(first);
  }
  return true;
}

bool ToKanaKeys(const char* reading, std::string& keys) {
  keys.clear();
  std::string_view text = reading != nullptr ? reading : "";
  while (!text.empty()) {
    const size_t length = CharLength(text);
    if (const Entry* single = Match(kKanaSingles, text, length)) {
      keys += single->keys;
    } else if (const char letter = FullWidthKey(text.substr(0, length)); letter != 0) {
      keys += letter;
    } else {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

}  // namespace tsumugi
