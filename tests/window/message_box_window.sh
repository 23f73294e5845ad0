#!/usr/bin/env bash
# Message boxes that SDL cannot show (an X server without core fonts, no dialog tool on PATH)
# are drawn by the player in a window of their own, which waits for the answer: the window-mode
# question answered Yes with Enter opens the 640x480 window, answered No with a click on its No
# button the full-screen one.
#   message_box_window.sh TSUMUGI TSUMUGI_PACK OUT_DIR
# Exits 77 (CTest's skip code for this test) when Xvfb or the X tools are not installed.
set -u
player=$(realpath "$1")
packer=$2
out=$3
source "$(dirname "$0")/common.sh"
require_tools xvfb-run xwininfo xdotool import
rm -rf "$out"; mkdir -p "$out/src"
printf '＃ゲーム名\nbox test\n＃ウインドウ選択\n＃注意オフ\n' >"$out/src/tumu.ini"
printf '＃クリック待ち\n' >"$out/src/start.txt"
"$packer" pack "$out/src" "$out/game" >/dev/null || exit 1
cd "$out" || exit 1

# Each case: its name, how the question is answered, the game window's size afterwards.
# -fp built-ins leaves the server without the core fonts SDL's own boxes need.
xvfb-run -a -s "-screen 0 800x600x24 -fp built-ins" bash -c '
  player=$1
  # Geometry WxH+X+Y of every window captioned "box test", one a line.
  windows() { xwininfo -root -tree 2>/dev/null | grep "\"box test\"" | grep -oE "[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+" | awk "NR % 2 == 1"; }
  fail=0
  while read -r name answer expected; do
    PATH=/nonexistent "$player" --scale 1 game >"$name.log" 2>&1 &
    pid=$!
    box=""
    for _ in $(seq 600); do
      box=$(windows | grep -v -e "^640x480+" -e "^800x600+" | head -1)
      [ -n "$box" ] && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$box" ]; then
      echo "$name: no message box window appeared"; cat "$name.log"; fail=1
      kill $pid 2>/dev/null; wait $pid; continue
    fi
    sleep 0.5
    import -window root "$name-box.png"
    IFS="x+" read -r w h x y <<<"$box"
    # The drawn box: two buttons of 75x23 pixels, 6 apart, centred, their middle 27 pixels
    # above the bottom edge (the box window is at scale 1 on this screen).
    if [ "$answer" = enter ]; then
      xdotool mousemove $((x + w / 2)) $((y + h / 2))
      sleep 0.2
      xdotool key Return
    else
      xdotool mousemove $((x + (w - 156) / 2 + 81 + 37)) $((y + h - 27))
      sleep 0.2
      xdotool click 1
    fi
    got=""
    for _ in $(seq 300); do
      got=$(windows | grep "^$expected+" | head -1)
      [ -n "$got" ] && break
      sleep 0.1
    done
    import -window root "$name-game.png"
    kill $pid 2>/dev/null; wait $pid
    if [ -z "$got" ]; then
      echo "$name: no ${expected} game window after the answer; windows: $(windows | tr "\n" " ")"
      cat "$name.log"; fail=1
    elif grep -q "message box:" "$name.log"; then
      echo "$name: the box went to stderr"; cat "$name.log"; fail=1
    else
      echo "$name: answered, game window $got"
    fi
  done <<CASES
yes enter 640x480
no click-no 800x600
CASES
  exit $fail
' _ "$player"
