#!/usr/bin/env bash
# The layering check on a small planted tree: a clean tree passes, and each planted violation
# fails with its own report.
#   boundary_violations.sh REPO_ROOT
set -u
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# plant NAME FILE CONTENT: a tree holding only FILE (besides the clean files)
plant() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts" "$work/tree/src/gfx"
  cp "$repo/scripts/check-boundary" "$repo/scripts/sjis-literals" "$work/tree/scripts/"
  printf '#include "base/back_buffer.h"\n#include "gfx/layers.h"\n#include "platform/files.h"\n#include "state/engine_state.h"\n' \
    >"$work/tree/src/gfx/clean.cpp"
  if [ -n "$1" ]; then
    mkdir -p "$work/tree/$(dirname "$1")"
    printf '%s\n' "$2" >"$work/tree/$1"
  fi
}

# expect CODE FILE CONTENT PATTERN
expect() {
  plant "$2" "$3"
  out=$(/usr/bin/python3 "$work/tree/scripts/check-boundary" "$work/tree" 2>&1)
  code=$?
  if [ "$code" -ne "$1" ] || ! grep -q -- "$4" <<<"$out"; then
    echo "FAIL: ${2:-clean tree} (exit $code, wanted $1 and \"$4\"):"
    echo "$out"
    failures=$((failures + 1))
  fi
}

expect 0 "" "" "the layering holds"
expect 0 src/dispatch/table.cpp '#include "choice/branches.h"' "the layering holds"
expect 0 src/host/run.cpp '#include "gfx/compose.h"' "the layering holds"
expect 1 src/choice/pick.cpp '#include "vars/evaluator.h"' "choice/ may not include vars/evaluator.h"
expect 1 src/base/page.cpp '#include "host/display.h"' "base/ may not include host/display.h"
expect 1 src/gfx/draw.cpp '#include "platform/sdl/sdl_window.h"' "may not include platform/sdl"
expect 1 src/gfx/draw.cpp '#include <SDL2/SDL.h>' "outside library"
expect 1 src/platform/files2.cpp '#include "state/engine_state.h"' "platform/ may not include"
expect 1 src/gfx/loader.cpp 'std::thread worker(Run);' "starts a thread"
expect 1 src/audio/mpeg/feed.cpp '#include "state/engine_state.h"' "off the main thread includes the engine state"
expect 1 src/gfx/words.cpp 'const char* k = "＃絵";' "plain literal"
expect 0 src/audio/mpeg/names.cpp 'const char* k = "＃絵";' "the layering holds"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "boundary violations: every planted violation is reported"
