#!/usr/bin/env bash
# Every program answers --help with its usage and --version with its name and the version,
# both with exit code 0, and refuses an unknown option with exit code 2.
#   program_options.sh VERSION PROGRAM...
set -u
version=$1
shift
status=0
fail() { echo "$name: $*"; status=1; }
for program in "$@"; do
  name=$(basename "$program")
  out=$("$program" --help 2>&1); code=$?
  [ "$code" = 0 ] || fail "--help exits $code"
  case "$out" in "usage: $name "*) ;; *) fail "--help prints: $out" ;; esac
  out=$("$program" --version 2>&1); code=$?
  [ "$code" = 0 ] || fail "--version exits $code"
  [ "$out" = "$name $version" ] || fail "--version prints \"$out\", expected \"$name $version\""
  "$program" --no-such-option >/dev/null 2>&1; code=$?
  [ "$code" = 2 ] || fail "an unknown option exits $code, expected 2"
done
[ $status = 0 ] && echo "--help and --version of $# programs are right"
exit $status
