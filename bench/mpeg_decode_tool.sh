#!/usr/bin/env bash
# Wall time of the whole tsumugi-mpeg-decode process against `mpg123 -w` on the same file: three
# minutes of 128 kbit/s stereo MP3 (made with sox and lame) decoded into a WAV file.
#   bench/mpeg_decode_tool.sh BUILD_DIR
set -u
build=${1:-build/bench}
tool="$build/tsumugi-mpeg-decode"
[ -x "$tool" ] || { echo "mpeg_decode_tool: $tool missing, skipped"; exit 0; }
for cmd in sox lame mpg123; do
  command -v "$cmd" >/dev/null || { echo "mpeg_decode_tool: $cmd missing, skipped"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Chords over pink noise, so that every subband carries signal as in music.
sox -q -n -r 44100 -c 2 -b 16 "$work/in.wav" synth 180 pinknoise synth 180 sine mix 220-880 \
  synth 180 sine mix 330 gain -6 || exit 1
lame --quiet -b 128 "$work/in.wav" "$work/in.mp3" || exit 1
ours="$tool $work/in.mp3 $work/ours.wav"
theirs="mpg123 -q -w $work/theirs.wav $work/in.mp3"

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs 20 --style basic --export-markdown "$work/report.md" \
    -n tsumugi-mpeg-decode "$ours" -n "mpg123 -w" "$theirs" >/dev/null 2>&1 || exit 1
  cat "$work/report.md"
else
  # Best of N: the fastest run is the one least disturbed by the rest of the machine.
  best() {
    local min=""
    for _ in $(seq 15); do
      local t0 t1
      t0=$(date +%s%N)
      $1 2>/dev/null || return 1
      t1=$(date +%s%N)
      local ms=$(((t1 - t0) / 1000000))
      if [ -z "$min" ] || [ "$ms" -lt "$min" ]; then min=$ms; fi
    done
    echo "$min"
  }
  echo "tsumugi-mpeg-decode: best of 15 $(best "$ours") ms"
  echo "mpg123 -w:           best of 15 $(best "$theirs") ms"
fi
