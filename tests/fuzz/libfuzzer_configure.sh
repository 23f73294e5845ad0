#!/usr/bin/env bash
# The libFuzzer build of `make fuzz` configures (clang, -DTSUMUGI_LIBFUZZER=ON) and lists every
# fuzz target with a seed folder that holds seeds; skipped (77) without clang.
#   libfuzzer_configure.sh CMAKE SOURCE_DIR SCRATCH_DIR
set -euo pipefail
cmake=$1 src=$2 scratch=$3
command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1 || {
  echo "clang is missing: skipped"
  exit 77
}
rm -rf "$scratch"
if ! "$cmake" -S "$src" -B "$scratch" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTSUMUGI_LIBFUZZER=ON -DTSUMUGI_BENCH=OFF >"$scratch.log" 2>&1; then
  cat "$scratch.log"
  echo "FAIL: the libFuzzer build does not configure"
  exit 1
fi
list="$scratch/fuzz_targets.txt"
status=0
expected=(fuzz_mpeg_frames)
for source in "$src"/tests/fuzz/fuzz_*.cpp; do
  expected+=("$(basename "${source%.cpp}")")
done
for name in "${expected[@]}"; do
  if ! grep -q "^$name	" "$list"; then
    echo "FAIL: $name is not among the libFuzzer targets"
    status=1
  fi
done
while IFS=$'\t' read -r name program seeds options; do
  if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    echo "FAIL: $name has no seeds in $seeds"
    status=1
  fi
done <"$list"
[ $status -eq 0 ] && echo "libFuzzer build configures with ${#expected[@]} targets"
rm -rf "$scratch" "$scratch.log"
exit $status
