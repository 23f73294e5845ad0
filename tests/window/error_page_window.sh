#!/usr/bin/env bash
# The error page in a real window under Xvfb must match the headless golden frame pixel for
# pixel: the same surfaces and text drawing serve both, and presentation at scale 1 adds nothing.
#   error_page_window.sh TSUMUGI TSUMUGI_PACK CASE_DIR OUT_DIR
# Exits 77 (CTest's skip code for this test) when Xvfb or the X tools are not installed.
set -u
player=$1
packer=$2
case_dir=$3
out=$4
common=$(realpath "$(dirname "$0")/common.sh")
source "$common"
require_tools xvfb-run xwininfo import compare
rm -rf "$out"; mkdir -p "$out"
"$packer" pack "$case_dir/game" "$out/game" >/dev/null || exit 1
cd "$out" || exit 1
# Waits (at most about a minute) for the player's 640x480 window, then takes screenshots until
# one shows the golden frame or the time is up; the last screenshot is kept.
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  source "$3"
  "$1" --window --scale 1 game >player.log 2>&1 &
  pid=$!
  wait_for_window 640x480 $pid
  for _ in $(seq 300); do
    kill -0 $pid 2>/dev/null || break
    import -window root win.png
    [ "$(compare -metric AE "$2" win.png null: 2>&1 >/dev/null)" = "0" ] && break
    sleep 0.2
  done
  kill $pid; wait $pid
' _ "$player" "$case_dir/expect/page.png" "$common"
[ -f win.png ] || { echo "no screenshot"; cat player.log; exit 1; }
diffpx=$(compare -metric AE "$case_dir/expect/page.png" win.png null: 2>&1 >/dev/null)
if [ "$diffpx" != "0" ]; then
  echo "window screenshot differs from the headless golden frame in $diffpx pixels"
  cat player.log
  exit 1
fi
echo "window screenshot matches the golden frame"
