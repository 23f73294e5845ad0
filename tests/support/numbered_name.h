// Names with a running number ("v0", "v1", ...) for tests that fill a table.
#pragma once

#include <string>

namespace tsumugi::test {

/// prefix followed by the decimal digits of number. Built by appending rather than as
/// `"v" + std::to_string(n)`: inside a loop GCC 12 at -O3 warns about that expression
/// (-Wrestrict on the inlined insert at the front), though nothing overlaps.
inline std::string NumberedName(const char* prefix, int number) {
  std::string name = prefix;
  name += std::to_string(number);
  return name;
}

}  // namespace tsumugi::test
