#!/usr/bin/env bash
# How fast the headless player renders a sound capture (--audio-capture): a game that plays one
# minute of 128 kbit/s MP3 and one minute of MIDI music together, run for that minute of
# virtual time, as a multiple of real time. Beside it the same minute without the capture, and
# a silent game, whose frame ticks alone set the pace the sound cannot beat; each at the
# default tick of 1 ms and at 16 ms (about a window's frame).
#   bench/audio_capture.sh BUILD_DIR
set -u
build=${1:-build/bench}
[ -x "$build/tsumugi" ] || { echo "audio_capture: $build/tsumugi missing, skipped"; exit 0; }
build=$(cd "$build" && pwd)
for cmd in sox lame python3; do
  command -v "$cmd" >/dev/null || { echo "audio_capture: $cmd missing, skipped"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

src=$work/src
mkdir -p "$src/bgm"
sox -q -n -r 44100 -c 2 -b 16 "$work/music.wav" synth 60 pinknoise synth 60 sine mix 220-880 \
  synth 60 sine mix 330 gain -6 || exit 1
lame --quiet -b 128 "$work/music.wav" "$src/tune.mp3" || exit 1
python3 "$(dirname "$0")/write_midi.py" "$src/bgm/song.mid" 60 || exit 1
printf '＃注意オフ\n' >"$src/tumu.ini"
printf '＃ＭＩＤＩのパス\nbgm\\\n＃ＭＰ３\ntune\n＃ＭＩＤＩ\nsong\n＃時間待ち\n60000\n' >"$src/start.txt"
"$build/tsumugi-pack" pack "$src" "$work/music" >/dev/null || exit 1
mkdir -p "$work/silent_src"
cp "$src/tumu.ini" "$work/silent_src/"
printf '＃時間待ち\n60000\n' >"$work/silent_src/start.txt"
"$build/tsumugi-pack" pack "$work/silent_src" "$work/silent" >/dev/null || exit 1
echo "wait 60000" >"$work/script.txt"

cd "$work" || exit 1
# run TICK_MS GAME [OPTIONS...]: best of five wall times in milliseconds.
run() {
  local tick=$1 game=$2 min=""
  shift 2
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(date +%s%N)
    "$build/tsumugi" --headless --tick-ms "$tick" --script script.txt --max-ticks 1000000 "$@" \
      "$game" >/dev/null 2>&1 || return 1
    t1=$(date +%s%N)
    local ms=$(((t1 - t0) / 1000000))
    if [ -z "$min" ] || [ "$ms" -lt "$min" ]; then min=$ms; fi
  done
  echo "$min"
}
printf "%-40s %8s %10s %14s\n" "one minute of" "tick ms" "wall ms" "x real time"
for tick in 1 16; do
  for row in "silent game:silent" "MP3 + MIDI, no capture:music" \
    "MP3 + MIDI, captured:music:--audio-capture capture.wav"; do
    IFS=: read -r what game options <<<"$row"
    # shellcheck disable=SC2086
    ms=$(run "$tick" "$game" $options) || { echo "audio_capture: the player failed"; exit 1; }
    awk -v what="$what" -v tick="$tick" -v ms="$ms" \
      'BEGIN { printf "%-40s %8d %10d %13.1fx\n", what, tick, ms, 60000 / ms }'
  done
done
seconds=$(python3 -c "import wave; w = wave.open('capture.wav'); print(w.getnframes() / w.getframerate())")
echo "capture length: $seconds s; goal: captured at least 50x real time"
