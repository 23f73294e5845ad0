// Converting text between Shift-JIS (code page 932), the engine's encoding, and UTF-8, the
// host's: file names, logs, message boxes and fonts. Over glibc's iconv.
#pragma once

#include <string>
#include <string_view>

namespace tsumugi::platform {

/// Shift-JIS (code page 932) to UTF-8; bytes that do not convert are kept as they are.
std::string SjisToUtf8(std::string_view sjis);
/// The same conversion; returns false when some bytes did not convert (they are kept as they
/// are in utf8Out).
bool SjisToUtf8(std::string_view sjis, std::string& utf8Out);
/// UTF-8 to Shift-JIS; returns false (and a best-effort result) when a character has no mapping.
bool Utf8ToSjis(std::string_view utf8, std::string& sjisOut);

}  // namespace tsumugi::platform
