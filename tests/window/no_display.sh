#!/usr/bin/env bash
# Without a display SDL falls back to a video driver that shows nothing; the player must say so
# and end at once instead of running unseen. A driver named in SDL_VIDEODRIVER is used as asked.
#   no_display.sh TSUMUGI TSUMUGI_PACK OUT_DIR
set -u
player=$(realpath "$1")
packer=$2
out=$3
rm -rf "$out"; mkdir -p "$out/src"
printf '＃注意オフ\n' >"$out/src/tumu.ini"
printf '＃クリック待ち\n' >"$out/src/start.txt"
"$packer" pack "$out/src" "$out/game" >/dev/null || exit 1
printf 'quit\n' >"$out/quit.txt"
cd "$out" || exit 1

fail=0
# Each case: its name, the environment's DISPLAY and SDL_VIDEODRIVER ("-": unset), the exit
# code expected, whether stderr points to --headless. Runs without a display are started as
# `make run` starts the player, without a script; the run on a driver asked for quits through
# its script.
while read -r name display driver code hint; do
  script=()
  [ "$driver" != - ] && script=(--script quit.txt)
  env_args=(-u WAYLAND_DISPLAY -u DISPLAY -u SDL_VIDEODRIVER)
  [ "$display" != - ] && env_args+=("DISPLAY=$display")
  [ "$driver" != - ] && env_args+=("SDL_VIDEODRIVER=$driver" "SDL_RENDER_DRIVER=software")
  # A run that does not end by itself is the fault this test is about; it is cut off. (The
  # offscreen driver asked for on purpose is not run here: its GL stack leaks under the leak
  # checker; the dummy driver takes the same path through the player.)
  timeout 30 env "${env_args[@]}" "$player" --window "${script[@]}" game >"$name.log" 2>&1
  rc=$?
  if [ "$rc" != "$code" ]; then
    echo "$name: exit code $rc, expected $code"; cat "$name.log"; fail=1
  elif [ "$hint" = yes ] && ! grep -q -- "--headless" "$name.log"; then
    echo "$name: stderr does not suggest --headless"; cat "$name.log"; fail=1
  else
    echo "$name: exit code $rc"
  fi
done <<CASES
unset - - 1 yes
no-server :4242 - 1 yes
dummy-asked - dummy 0 no
CASES
exit $fail
