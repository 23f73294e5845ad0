// The conversion tables of the typing game: readings to romaji keys and to the kana layout's
// half-width kana, the refusals, and the keys the JIS layout gives for the key strings.
#include "typing/typing_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/jis_keyboard.h"
#include "platform/sjis_literal.h"

namespace tsumugi {
namespace {

struct Case {
  const char* reading;
  const char* keys;
};

TEST(ToRomajiKeys, FollowsTheTable) {
  const Case cases[] = {
      {u8"にほん"_sj, "nihon"},
      {u8"きゃっと"_sj, "kyatto"},
      {u8"がっこう"_sj, "gakkou"},
      {u8"ちゃ"_sj, "tya"},
      {u8"しゃ"_sj, "sya"},
      {u8"じゅ"_sj, "jyu"},
      {u8"じゃ"_sj, "jya"},
      {u8"ふぁ"_sj, "fa"},
      {u8"ふ"_sj, "fu"},
      {u8"つづぢ"_sj, "tududi"},
      {u8"あっ"_sj, "altu"},      // a trailing っ
      {u8"っっか"_sj, "ltukka"},  // っ before another っ
      {u8"ゃあ"_sj, "a"},         // nothing to turn into "y" at the start
      {u8"らーめん"_sj, "ra-men"},
      {u8"てぃ"_sj, "thi"},
      {u8"ヴぁヴ"_sj, "vavu"},
      {u8"ぁぃぅぇぉ"_sj, "lalilulelo"},
      {u8"いぇうぃを"_sj, "yewiwo"},
      {u8"Ｎ０ｚ９"_sj, "n0z9"},
      {u8"ゃ"_sj, ""},
  };
  for (const Case& c : cases) {
    std::string keys;
    EXPECT_TRUE(ToRomajiKeys(c.reading, keys)) << c.keys;
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(ToKanaKeys, GivesTheHalfWidthKana) {
  const Case cases[] = {
      {u8"にほん"_sj, u8"ﾆﾎﾝ"_sj}, {u8"が"_sj, u8"ｶﾞ"_sj}, {u8"ぱ"_sj, u8"ﾊﾟ"_sj},
      {u8"っ"_sj, u8"ｯ"_sj},       {u8"ヴ"_sj, u8"ｳﾞ"_sj}, {u8"きゃー"_sj, u8"ｷｬｰ"_sj},
      {u8"を"_sj, u8"ｦ"_sj},       {u8"Ｎ０"_sj, "n0"},
  };
  for (const Case& c : cases) {
    std::string keys;
    EXPECT_TRUE(ToKanaKeys(c.reading, keys)) << c.reading;
    EXPECT_EQ(keys, c.keys);
  }
}

// Katakana other than ヴ, kanji, punctuation, half-width and ASCII characters, and a lead byte
// cut off at the end.
TEST(TypingKeys, RefuseWhatTheyDoNotKnow) {
  const char* refused[] = {u8"にカ"_sj, u8"日本"_sj, u8"に。"_sj, u8"ﾆ"_sj,
                           "ni",        "\x82",      u8"ゐ"_sj};
  for (const char* reading : refused) {
    std::string keys;
    EXPECT_FALSE(ToRomajiKeys(reading, keys)) << reading;
    EXPECT_FALSE(ToKanaKeys(reading, keys)) << reading;
  }
}

// The layout's keys: romaji on the letter, digit and minus keys; the kana on the kana layout's
// keys, the small kana and ｦ on the keys of their unshifted forms.
TEST(JisVirtualKey, GivesTheKeyOfEachCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"nihon-0",
       "NIHON\xBD"
       "0"},
      {u8"ﾆﾎﾝ"_sj, "I\xBDY"},
      {u8"ｶﾞﾊﾟ"_sj,
       "T\xC0"
       "F\xDB"},
      {u8"ｯﾂｦﾜｧｱｰﾛﾑﾍｹﾚ"_sj, "ZZ0033\xDC\xE2\xDD\xDE\xBA\xBB"},
  };
  for (const auto& [text, keys] : cases) {
    ASSERT_EQ(text.size(), keys.size());
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(platform::JisVirtualKey(static_cast<unsigned char>(text[i])),
                static_cast<unsigned char>(keys[i]))
          << text << " at " << i;
    }
  }
  EXPECT_EQ(platform::JisVirtualKey('\0'), 0);
  EXPECT_EQ(platform::JisVirtualKey('!'), 0);
}

}  // namespace
}  // namespace tsumugi
