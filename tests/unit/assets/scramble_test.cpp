// The scrambling transforms and the property of the byte key that scenario files rely on.
#include "base/scramble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tsumugi {
namespace {

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Scramble, EachTransformIsItsOwnInverseAndKeepsTheLength) {
  for (size_t size : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 1023u}) {
    std::vector<unsigned char> plain(size);
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<unsigned char>(i * 37 + 11);
    for (auto transform : {&ByteScramble, &WordScramble}) {
      std::vector<unsigned char> data = plain;
      transform(data.data(), data.size());
      if (size > 0) {
        EXPECT_NE(data, plain) << size;
      }
      transform(data.data(), data.size());
      EXPECT_EQ(data, plain) << size;
    }
  }
}

TEST(Scramble, WordScrambleUsesTheKeyAsLittleEndianWordsAndTheTailUsesItsFirstBytes) {
  std::vector<unsigned char> data(6, 0);
  WordScramble(data.data(), data.size());
  EXPECT_EQ(data, (std::vector<unsigned char>{kWordScrambleKey[0], kWordScrambleKey[1],
                                              kWordScrambleKey[2], kWordScrambleKey[3],
                                              kWordScrambleKey[0], kWordScrambleKey[1]}));
}

TEST(Scramble, ByteScrambleXorsEveryByteWithTheKey) {
  std::vector<unsigned char> data = Bytes("AB\n");
  ByteScramble(data.data(), data.size());
  EXPECT_EQ(data, (std::vector<unsigned char>{'A' ^ kByteScrambleKey, 'B' ^ kByteScrambleKey,
                                              '\n' ^ kByteScrambleKey}));
}

// A text-mode read ends at a stored 0x1A and joins a stored CR with a following LF; neither may
// arise from any byte that valid Shift-JIS scenario text holds.
TEST(Scramble, NoScenarioTextByteScramblesToEndOfTextOrCarriageReturn) {
  std::vector<int> textBytes = {'\t', '\n'};
  for (int c = 0x20; c <= 0x7E; ++c) textBytes.push_back(c);  // ASCII
  for (int c = 0xA1; c <= 0xDF; ++c) textBytes.push_back(c);  // half-width kana
  for (int c = 0x81; c <= 0x9F; ++c) textBytes.push_back(c);  // lead bytes
  for (int c = 0xE0; c <= 0xFC; ++c) textBytes.push_back(c);
  for (int c = 0x40; c <= 0xFC; ++c) textBytes.push_back(c);  // trail bytes
  for (int c : textBytes) {
    int stored = c ^ kByteScrambleKey;
    EXPECT_NE(stored, 0x1A) << c;
    EXPECT_NE(stored, '\r') << c;
    EXPECT_NE(stored, '\n') << c;  // so stored CR LF pairs cannot form either
  }
}

}  // namespace
}  // namespace tsumugi
