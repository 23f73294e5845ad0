#!/usr/bin/env bash
# Processor time the player uses while an error page waits in a real window (under Xvfb).
#   bench/idle_cpu.sh BUILD_DIR
set -u
build=${1:-build/bench}
command -v xvfb-run >/dev/null || { echo "idle_cpu: xvfb-run missing, skipped"; exit 0; }
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
mkdir -p "$game/src"
printf '＃注意オフ\n' >"$game/src/tumu.ini"
printf 'この行はエラーページを出します\n' >"$game/src/start.txt"
"$build/tsumugi-pack" pack "$game/src" "$game/game" >/dev/null || exit 1
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" --window "$2" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  hz=$(getconf CLK_TCK)
  t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep 5
  t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  kill $pid; wait $pid 2>/dev/null
  awk -v a="$t0" -v b="$t1" -v hz="$hz" "BEGIN { printf \"idle CPU while the error page waits: %.1f%% of one core\n\", (b - a) * 100 / hz / 5 }"
' _ "$build/tsumugi" "$game/game"
