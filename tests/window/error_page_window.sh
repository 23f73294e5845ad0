#!/usr/bin/env bash
# The error page in a real window under Xvfb must match the headless golden frame pixel for
# pixel: the same surfaces and text drawing serve both, and presentation at scale 1 adds nothing.
#   error_page_window.sh TSUMUGI TSUMUGI_PACK CASE_DIR OUT_DIR
set -u
player=$1
packer=$2
case_dir=$3
out=$4
command -v xvfb-run >/dev/null || { echo "xvfb-run missing: skipped"; exit 0; }
rm -rf "$out"; mkdir -p "$out"
"$packer" pack "$case_dir/game" "$out/game" >/dev/null || exit 1
cd "$out" || exit 1
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  "$1" --window --scale 1 game >player.log 2>&1 &
  pid=$!
  sleep 4
  import -window root win.png
  kill $pid; wait $pid
' _ "$player"
[ -f win.png ] || { echo "no screenshot"; cat player.log; exit 1; }
diffpx=$(compare -metric AE "$case_dir/expect/page.png" win.png null: 2>&1 >/dev/null)
if [ "$diffpx" != "0" ]; then
  echo "window screenshot differs from the headless golden frame in $diffpx pixels"
  exit 1
fi
echo "window screenshot matches the golden frame"
