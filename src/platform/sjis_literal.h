// Shift-JIS (code page 932) string literals converted at compile time: u8"＃ラベル"_sj is the
// Shift-JIS bytes of the text as a constant char array, usable wherever a narrow literal is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace tsumugi {

namespace sjis_detail {

/// Every code point iconv's "CP932" converts, sorted: (code point << 16) | Shift-JIS code.
inline constexpr std::uint32_t kCp932Table[] = {
#include "platform/cp932_table.inc"
};

/// Reached only when a literal holds a character code page 932 cannot write: constant
/// evaluation stops here, so such a literal does not compile.
inline void CharacterHasNoShiftJisCode() {}
/// Reached only for a literal that is not well-formed UTF-8.
inline void LiteralIsNotUtf8() {}

/// The Shift-JIS code of a code point (below 0x100: one byte), or -1.
constexpr long LookUp(std::uint32_t codePoint) {
  if (codePoint > 0xFFFF) return -1;
  std::size_t low = 0;
  std::size_t high = sizeof kCp932Table / sizeof kCp932Table[0];
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const std::uint32_t entryPoint = kCp932Table[mid] >> 16;
    if (entryPoint == codePoint) return static_cast<long>(kCp932Table[mid] & 0xFFFF);
    if (entryPoint < codePoint) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return -1;
}

/// Decodes the UTF-8 sequence at text[at], advancing at past it.
constexpr std::uint32_t DecodeUtf8(const char8_t* text, std::size_t length, std::size_t& at) {
  const auto lead = static_cast<std::uint32_t>(text[at]);
  std::size_t extra = 0;
  std::uint32_t value = 0;
  if (lead < 0x80) {
    value = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    LiteralIsNotUtf8();
  }
  if (at + extra >= length) LiteralIsNotUtf8();
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<std::uint32_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) LiteralIsNotUtf8();
    value = (value << 6) | (next & 0x3F);
  }
  at += extra + 1;
  return value;
}

/// Number of Shift-JIS bytes the UTF-8 text converts to.
constexpr std::size_t ShiftJisLength(const char8_t* text, std::size_t length) {
  std::size_t bytes = 0;
  std::size_t at = 0;
  while (at < length) {
    const long code = LookUp(DecodeUtf8(text, length, at));
    if (code < 0) CharacterHasNoShiftJisCode();
    bytes += code < 0x100 ? 1 : 2;
  }
  return bytes;
}

/// The converted bytes (no terminating NUL: the holder adds it).
template <std::size_t M>
struct ShiftJisBytes {
  char bytes[M + 1]{};
};

template <std::size_t M>
constexpr ShiftJisBytes<M> Convert(const char8_t* text, std::size_t length) {
  ShiftJisBytes<M> result;
  std::size_t out = 0;
  std::size_t at = 0;
  while (at < length) {
    const long code = LookUp(DecodeUtf8(text, length, at));
    if (code < 0) CharacterHasNoShiftJisCode();
    if (code < 0x100) {
      result.bytes[out++] = static_cast<char>(code);
    } else {
      result.bytes[out++] = static_cast<char>(code >> 8);
      result.bytes[out++] = static_cast<char>(code & 0xFF);
    }
  }
  return result;
}

/// One constant array per distinct converted text.
template <char... Bytes>
struct Holder {
  static constexpr char kValue[] = {Bytes..., '\0'};
};

/// The UTF-8 text of one literal and its conversion.
template <char8_t... Units>
struct Literal {
  static constexpr char8_t kText[] = {Units..., u8'\0'};
  static constexpr std::size_t kLength = ShiftJisLength(kText, sizeof...(Units));
  static constexpr ShiftJisBytes<kLength> kBytes = Convert<kLength>(kText, sizeof...(Units));

  template <std::size_t... I>
  static constexpr const auto& Make(std::index_sequence<I...> /*unused*/) {
    return Holder<kBytes.bytes[I]...>::kValue;
  }
  static constexpr const auto& kValue = Make(std::make_index_sequence<kLength>{});
};

}  // namespace sjis_detail

inline namespace literals {

// The literal's characters arrive as template arguments (the string literal operator template
// that GCC and clang both offer). The C++20 form with a class-type template parameter holding
// the text is what we would rather write, but clang 14 crashes printing such arguments in its
// constant-evaluation notes (any std::vector<std::string> initialised from one does it).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif

/// u8"…"_sj: the Shift-JIS bytes of the text, as a reference to a constant char array (so
/// sizeof, string_view and constant tables work as with a narrow literal).
template <typename CharT, CharT... Units>
constexpr const auto& operator""_sj() {
  static_assert(std::is_same_v<CharT, char8_t>, "write Shift-JIS literals as u8\"...\"_sj");
  return sjis_detail::Literal<Units...>::kValue;
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

}  // namespace literals

}  // namespace tsumugi
