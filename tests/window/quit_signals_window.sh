#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP end a window run through the quit path: the player deletes its
# decoded copies and exits with code 0 instead of being killed by the signal.
#   quit_signals_window.sh TSUMUGI TSUMUGI_PACK GAME_DIR OUT_DIR
set -u
player=$1
packer=$2
game=$3
out=$4
common=$(realpath "$(dirname "$0")/common.sh")
source "$common"
require_tools xvfb-run xwininfo
rm -rf "$out"; mkdir -p "$out"
"$packer" pack "$game" "$out/game" >/dev/null || exit 1
cd "$out" || exit 1
# Leak reports of the display libraries would change the exit code under the sanitizers.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
status=0
for signal in INT TERM HUP; do
  echo "left over" >game/jp_deco
  echo "left over" >game/MP3_DECO
  # Job control gives the player a process group of its own, so it does not start with SIGINT
  # ignored as background commands of a script do.
  xvfb-run -a -s "-screen 0 640x480x24" bash -c '
    set -m
    source "$3"
    "$1" --window --scale 1 game >"player-$2.log" 2>&1 &
    pid=$!
    wait_for_window 640x480 $pid
    kill -s "$2" $pid
    wait $pid
    echo $? >"code-$2"
  ' _ "$player" "$signal" "$common"
  code=$(cat "code-$signal" 2>/dev/null || echo none)
  if [ "$code" != 0 ]; then
    echo "SIG$signal: exit code $code, expected 0"; cat "player-$signal.log"; status=1
  fi
  for copy in jp_deco MP3_DECO; do
    [ -e "game/$copy" ] && { echo "SIG$signal: $copy was not deleted"; status=1; }
  done
done
[ $status = 0 ] && echo "SIGINT, SIGTERM and SIGHUP end the window run through the quit path"
exit $status
