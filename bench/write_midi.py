#!/usr/bin/python3
"""Writes the benchmarks' MIDI music: a standard MIDI file of melody (piano), chords (strings)
and drums at 120 beats a minute, SECONDS long.

  write_midi.py OUT.mid SECONDS
"""
import struct
import sys


def var(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def main(path, seconds):
    beats = int(seconds * 2)
    # (tick, event bytes), 480 ticks a beat.
    events = [(0, bytes([0xC0, 0])), (0, bytes([0xC1, 48]))]
    melody = [60, 62, 64, 65, 67, 69, 71, 72]
    for beat in range(beats):
        for half in range(2):
            t = beat * 480 + half * 240
            note = melody[(beat * 2 + half) % len(melody)]
            events += [(t, bytes([0x90, note, 96])), (t + 230, bytes([0x80, note, 0]))]
        if beat % 4 == 0:
            chord = [48, 52, 55] if beat % 8 == 0 else [53, 57, 60]
            t = beat * 480
            end = min(t + 1900, beats * 480)
            for n in chord:
                events += [(t, bytes([0x91, n, 70])), (end, bytes([0x81, n, 0]))]
        drum = 36 if beat % 2 == 0 else 38
        events += [(beat * 480, bytes([0x99, drum, 100])),
                   (beat * 480 + 120, bytes([0x89, drum, 0]))]
    events.sort(key=lambda e: e[0])
    track, now = b"", 0
    for t, e in events:
        track += var(t - now) + e
        now = t
    track += var(beats * 480 - now) + b"\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" +
                struct.pack(">I", len(track)) + track)


if __name__ == "__main__":
    main(sys.argv[1], float(sys.argv[2]))
