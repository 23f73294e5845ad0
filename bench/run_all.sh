#!/usr/bin/env bash
# Runs every benchmark program of a bench build folder and prints their reports.
#   bench/run_all.sh BUILD_DIR
set -u
build=${1:-build/bench}
status=0
for prog in $(find "$build" -maxdepth 2 -type f -name "bench_*" -perm -u+x | sort); do
  [ -x "$prog" ] || continue
  echo "=== $(basename "$prog")"
  "$prog" || status=1
done
bash "$(dirname "$0")/idle_cpu.sh" "$build" || status=1
echo "=== audio_cpu"
bash "$(dirname "$0")/audio_cpu.sh" "$build" || status=1
echo "=== audio_capture"
bash "$(dirname "$0")/audio_capture.sh" "$build" || status=1
# The transitions' pacing in a window: a timing check, so it is measured here and not in the
# tests.
echo "=== transition pacing"
bash "$(dirname "$0")/../scripts/check-pacing" "$build/tsumugi" "$build/tsumugi-pack" "$build/pacing"
case $? in 0 | 77) ;; *) status=1 ;; esac
echo "=== mpeg_decode_tool"
bash "$(dirname "$0")/mpeg_decode_tool.sh" "$build" || status=1
exit $status
