#!/usr/bin/env bash
# Processor time the player uses while it waits with an unchanged picture in a real window
# (under Xvfb): an error page, and a click wait. Prints the whole process and its main thread
# (the rest is the GL driver's threads), in per cent of one core.
#   bench/idle_cpu.sh BUILD_DIR [SECONDS]
# SECONDS (default 10) is the length of each measurement: the counters tick in hundredths of a
# second, so one tick is 0.1 % of a core over ten seconds.
set -u
build=${1:-build/bench}
seconds=${2:-10}
command -v xvfb-run >/dev/null || { echo "idle_cpu: xvfb-run missing, skipped"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_game NAME START_LINE: a packed game whose start scenario is the one line.
make_game() {
  mkdir -p "$work/$1/src"
  printf '＃注意オフ\n' >"$work/$1/src/tumu.ini"
  printf '%s\n' "$2" >"$work/$1/src/start.txt"
  "$build/tsumugi-pack" pack "$work/$1/src" "$work/$1/game" >/dev/null
}
make_game error_page 'この行はエラーページを出します' || exit 1
make_game click_wait '＃クリック待ち' || exit 1

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  player=$1 seconds=$2 work=$3
  hz=$(getconf CLK_TCK)
  # Sums user and system time of /proc/PID/stat or /proc/PID/task/PID/stat.
  ticks() { awk "{print \$14 + \$15}" "$1"; }
  measure() {
    "$player" --window "$work/$1/game" >/dev/null 2>&1 &
    local pid=$!
    sleep 2
    local p0 t0 p1 t1
    p0=$(ticks /proc/$pid/stat); t0=$(ticks /proc/$pid/task/$pid/stat)
    sleep "$seconds"
    p1=$(ticks /proc/$pid/stat); t1=$(ticks /proc/$pid/task/$pid/stat)
    kill $pid; wait $pid 2>/dev/null
    awk -v what="$2" -v p="$((p1 - p0))" -v t="$((t1 - t0))" -v hz="$hz" -v s="$seconds" \
      "BEGIN { printf \"idle CPU while %s: %.1f%% of one core (main thread %.1f%%)\n\", what, p * 100 / hz / s, t * 100 / hz / s }"
  }
  measure error_page "the error page waits"
  measure click_wait "a click wait shows an unchanged frame"
' _ "$build/tsumugi" "$seconds" "$work"
