#!/usr/bin/env bash
# Engine sources are compiled with the forbidden-symbols header: each planted use of a name the
# engine may not use fails to compile, and ordinary engine code still compiles.
#   forbidden_symbols.sh CXX REPO_ROOT
set -u
cxx=$1
repo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# compile CODE: 0 when the snippet compiles as an engine source
compile() {
  printf '%s\n' "$1" >"$work/snippet.cpp"
  "$cxx" -std=c++20 -fsyntax-only -I "$repo/src" -I /usr/include/freetype2 -include "$repo/src/base/forbidden_symbols.h" \
    "$work/snippet.cpp" >"$work/out.txt" 2>&1
}

expect_refused() {
  if compile "$1"; then
    echo "FAIL: compiled: $1"
    failures=$((failures + 1))
  elif ! grep -q "poisoned" "$work/out.txt"; then
    echo "FAIL: refused for another reason: $1"
    cat "$work/out.txt"
    failures=$((failures + 1))
  fi
}

expect_refused 'void F() { std::FILE* f = std::fopen("a", "rb"); (void)f; }'
expect_refused 'long F() { return std::time(nullptr); }'
expect_refused 'int F() { return std::rand(); }'
expect_refused 'void F() { std::srand(1); }'
expect_refused '#include <filesystem>'
expect_refused 'const char* F() { return std::getenv("HOME"); }'
expect_refused 'int F() { return std::system("ls"); }'
if [ -e /usr/include/SDL2/SDL.h ]; then expect_refused '#include <SDL2/SDL.h>'; fi
if [ -e /usr/include/freetype2/freetype/freetype.h ]; then
  printf '%s\n' '#include <ft2build.h>' '#include FT_FREETYPE_H' >"$work/ft.txt"
  expect_refused "$(cat "$work/ft.txt")"
fi

# What engine files do every day still compiles.
if ! compile '#include "base/back_buffer.h"
#include "platform/platform.h"
#include <chrono>
#include <random>
#include <thread>
unsigned F() { return tsumugi::platform::Plat().clock->Ticks(); }'; then
  echo "FAIL: ordinary engine code does not compile:"
  cat "$work/out.txt"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "forbidden symbols: every planted use is refused"
