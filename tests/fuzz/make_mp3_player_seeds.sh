#!/usr/bin/env bash
# Writes the seeds of fuzz_mp3_player (tests/fuzz/seeds/fuzz_mp3_player/): a tiny MP3 that
# lame encodes from a sox tone, and the same stream behind an ID3 version 2 tag, before an ID3
# version 1 tag and inside a RIFF "data" chunk with an INFO list after it.
#   tests/fuzz/make_mp3_player_seeds.sh
set -eu
out=$(cd "$(dirname "$0")" && pwd)/seeds/fuzz_mp3_player
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cd "$work"
sox -q -n -r 16000 -c 1 tone.wav synth 0.15 sine 700 gain -6
lame --quiet -b 8 --resample 16 -t tone.wav tiny.mp3
cp tiny.mp3 "$out/plain.mp3"
/usr/bin/python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1]
mp3 = open("tiny.mp3", "rb").read()
def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body
open(out + "/id3v2.mp3", "wb").write(b"ID3\x03\x00\x00\x00\x00\x00\x10" + b"\xff" * 16 + mp3)
tag = bytearray(128)
tag[0:3] = b"TAG"
tag[3:8] = b"Title"
tag[33:39] = b"Artist"
open(out + "/id3v1.mp3", "wb").write(mp3 + bytes(tag))
info = b"INFO" + chunk(b"INAM", b"Name") + chunk(b"IART", b"Who")
body = b"WAVE" + chunk(b"fmt ", b"\x55\x00" + b"\x00" * 28) + chunk(b"data", mp3) + chunk(b"LIST", info)
open(out + "/riff.wav", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
ls -l "$out"
