// Compile-time Shift-JIS literals: the checked-in table against glibc iconv's "CP932" in both
// directions, and literals that exercise each byte form.
#include "platform/sjis_literal.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tsumugi {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : mCd(iconv_open(to, from)) {}
  ~Iconv() {
    if (mCd != reinterpret_cast<iconv_t>(-1)) iconv_close(mCd);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Ok() const { return mCd != reinterpret_cast<iconv_t>(-1); }

  /// The converted bytes, or false when iconv refuses the input.
  bool Convert(const std::string& in, std::string& out) {
    iconv(mCd, nullptr, nullptr, nullptr, nullptr);
    std::string input = in;
    char buffer[16];
    char* inPtr = input.data();
    size_t inLeft = input.size();
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(mCd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
      return false;
    }
    out.assign(buffer, outPtr);
    return true;
  }

 private:
  iconv_t mCd;
};

std::string Utf32(uint32_t codePoint) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
  return s;
}

std::string CodeBytes(uint32_t code) {
  if (code < 0x100) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::map<uint32_t, uint32_t> Table() {
  std::map<uint32_t, uint32_t> table;
  for (uint32_t entry : sjis_detail::kCp932Table) table[entry >> 16] = entry & 0xFFFF;
  return table;
}

TEST(SjisLiteral, TableHoldsExactlyWhatIconvConvertsFromUnicode) {
  Iconv toSjis("CP932", "UTF-32LE");
  ASSERT_TRUE(toSjis.Ok());
  const auto table = Table();
  ASSERT_EQ(table.size(), std::size(sjis_detail::kCp932Table)) << "duplicate code points";
  int checked = 0;
  for (uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string bytes;
    const bool converts = toSjis.Convert(Utf32(cp), bytes);
    const auto it = table.find(cp);
    ASSERT_EQ(converts, it != table.end()) << "U+" << std::hex << cp;
    if (converts) {
      ASSERT_EQ(bytes, CodeBytes(it->second)) << "U+" << std::hex << cp;
      ASSERT_EQ(sjis_detail::LookUp(cp), static_cast<long>(it->second));
      ++checked;
    } else {
      ASSERT_EQ(sjis_detail::LookUp(cp), -1);
    }
  }
  EXPECT_GT(checked, 9000);
}

TEST(SjisLiteral, EveryShiftJisCodeIconvReadsComesBackThroughTheTable) {
  Iconv fromSjis("UTF-32LE", "CP932");
  ASSERT_TRUE(fromSjis.Ok());
  const auto table = Table();
  int checked = 0;
  auto check = [&](uint32_t code) {
    std::string utf32;
    if (!fromSjis.Convert(CodeBytes(code), utf32) || utf32.size() != 4) return;
    uint32_t cp = 0;
    for (int i = 3; i >= 0; --i) cp = (cp << 8) | static_cast<unsigned char>(utf32[i]);
    const auto it = table.find(cp);
    ASSERT_NE(it, table.end()) << "code " << std::hex << code << " reads as U+" << cp;
    // Codes with a duplicate elsewhere (the NEC-selected IBM characters) are written back in
    // the form iconv prefers; the one written must read as the same character.
    std::string again;
    ASSERT_TRUE(fromSjis.Convert(CodeBytes(it->second), again));
    ASSERT_EQ(again, utf32) << "code " << std::hex << code;
    ++checked;
  };
  for (uint32_t b = 0; b < 0x100; ++b) check(b);
  for (uint32_t lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead <= 0xDF) continue;
    for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) check((lead << 8) | trail);
  }
  EXPECT_GT(checked, 9000);
}

// Literals of each byte form: ASCII, half-width katakana (one byte), a trail byte that is a
// backslash, and a mixed text; the results are constant expressions.
constexpr std::string_view kOpen = u8"＃（"_sj;
static_assert(kOpen.size() == 4);
static_assert(sizeof(u8"表"_sj) == 3 && u8"表"_sj[1] == '\\');
static_assert(sizeof(u8"ｱｲ"_sj) == 3);
static_assert(sizeof(u8""_sj) == 1);
constexpr const char* kRow[] = {u8"＃ラベル"_sj, "plain", nullptr};

TEST(SjisLiteral, LiteralsGiveTheShiftJisBytes) {
  EXPECT_EQ(std::string(u8"abc\\\n"_sj), "abc\\\n");
  EXPECT_EQ(std::string(u8"ｱ"_sj), "\xB1");
  EXPECT_EQ(std::string(u8"表"_sj), "\x95\x5C");
  EXPECT_EQ(std::string(kRow[0]), "\x81\x94\x83\x89\x83\x78\x83\x8B");
  EXPECT_EQ(std::string(u8"ab"
                        u8"日本"_sj),
            "ab\x93\xFA\x96\x7B");
  EXPECT_EQ(kOpen, "\x81\x94\x81\x69");
}

}  // namespace
}  // namespace tsumugi
