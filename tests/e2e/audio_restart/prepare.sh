# The sounds of the case, made at test time: an MP3 tone (lame), a wave loop and a CD track
# (sox), and a MIDI file of one note.
set -eu
cd "$1"
mkdir -p se cd bgm
sox -q -n -r 44100 -c 2 tone.wav synth 0.8 sine 440 gain -9
lame --quiet -b 128 tone.wav tune.mp3
rm tone.wav
sox -q -n -r 44100 -c 2 -b 16 se/loop.wav synth 0.25 sine 523 gain -15
sox -q -n -r 44100 -c 2 -b 16 cd/track01.flac synth 2 sine 392 gain -15
/usr/bin/python3 - bgm/song.mid <<'PY'
import struct, sys
events = bytes([0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00])
track = b"MTrk" + struct.pack(">I", len(events)) + events
open(sys.argv[1], "wb").write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + track)
PY
