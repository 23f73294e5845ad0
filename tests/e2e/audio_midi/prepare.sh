# The music of the case, written at test time: a standard MIDI file of one half-second note.
set -eu
mkdir -p "$1/bgm"
/usr/bin/python3 - "$1/bgm/song.mid" <<'PY'
import struct, sys
events = bytes([0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00])
track = b"MTrk" + struct.pack(">I", len(events)) + events
open(sys.argv[1], "wb").write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + track)
PY
