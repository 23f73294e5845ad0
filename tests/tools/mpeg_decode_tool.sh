#!/usr/bin/env bash
# tsumugi-mpeg-decode reads its input whole, from a file or a pipe, writes the samples in
# blocks and refuses an input too large to hold.
#   mpeg_decode_tool.sh TOOL OUT_DIR
set -u
tool=$1
out=$2
for cmd in sox lame; do
  command -v "$cmd" >/dev/null || { echo "mpeg_decode_tool: $cmd missing"; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
cd "$out" || exit 1
status=0
fail() { echo "mpeg_decode_tool: $*"; status=1; }

# 40 s at 320 kbit/s: more than one read block through the pipe, many write blocks out.
sox -q -n -r 44100 -c 2 -b 16 in.wav synth 40 pinknoise gain -6 || exit 1
lame --quiet -b 320 in.wav in.mp3 || exit 1
"$tool" in.mp3 file.wav 2>file.log || fail "decoding the file failed: $(cat file.log)"
"$tool" /dev/stdin pipe.wav <in.mp3 2>pipe.log || fail "decoding the pipe failed: $(cat pipe.log)"
cmp -s file.wav pipe.wav || fail "the file and the pipe decode differently"

# The RIFF and data sizes agree with the file, and the data holds 1152 stereo samples a frame.
frames=$(sed -n 's/.* \([0-9]*\) frames$/\1/p' file.log)
size=$(stat -c %s file.wav)
le32() { od -An -tu4 -j "$1" -N4 file.wav | tr -d ' '; }
[ "$(le32 4)" = $((size - 8)) ] || fail "RIFF size $(le32 4) for a file of $size bytes"
[ "$(le32 40)" = $((size - 44)) ] || fail "data size $(le32 40) for a file of $size bytes"
[ -n "$frames" ] && [ $((size - 44)) = $((frames * 1152 * 4)) ] ||
  fail "$((size - 44)) data bytes for ${frames:-?} frames"

# Inputs over the limit are refused before anything is decoded, from a file and from a pipe.
truncate -s 257M big.mp3
if "$tool" big.mp3 big.wav 2>big.log; then fail "a 257 MiB file was decoded"; fi
grep -q "larger than 256 MiB" big.log || fail "no size message for the file: $(cat big.log)"
if head -c 270000000 /dev/zero | "$tool" /dev/stdin big.wav 2>big.log; then
  fail "a 257 MiB pipe was decoded"
fi
grep -q "larger than 256 MiB" big.log || fail "no size message for the pipe: $(cat big.log)"
[ -e big.wav ] && fail "a refused input wrote its output"
rm -f big.mp3
exit $status
