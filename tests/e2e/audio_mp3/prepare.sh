# The music of the case, made at test time: a 1.5 s tone that lame encodes, the same stream
# behind an ID3 version 2 tag and before an ID3 version 1 tag, and inside the "data" chunk of a
# RIFF file with an INFO list and another chunk after it.
set -eu
cd "$1"
sox -q -n -r 44100 -c 2 tone.wav synth 1.5 sine 440 sine 1250 gain -6
lame --quiet -b 128 -m j tone.wav tune.mp3
rm tone.wav
/usr/bin/python3 - <<'PY'
import struct
mp3 = open("tune.mp3", "rb").read()
def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body
tag1 = bytearray(128)
tag1[0:3] = b"TAG"
tag1[3:8] = b"Title"
# A tag with sync patterns in it must never reach the decoder.
tag2 = b"ID3\x03\x00\x00\x00\x00\x02\x00" + b"\xff\xfb\x90\x00" * 64
open("tagged.mp3", "wb").write(tag2 + mp3 + bytes(tag1))
info = b"INFO" + chunk(b"INAM", b"Name") + chunk(b"IART", b"Who")
body = (b"WAVE" + chunk(b"fmt ", b"\x55\x00" + b"\x00" * 28) + chunk(b"data", mp3) +
        chunk(b"LIST", info) + chunk(b"junk", b"\xff\xfb\x90\x00" * 64))
open("riff.mp3", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
