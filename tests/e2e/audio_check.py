#!/usr/bin/python3
"""Checks on what an end-to-end run played (its --audio-capture WAV, 44 100 Hz 16-bit stereo,
whose first frame is the virtual clock's start, 1000 ms) and on its dumped state.

  audio_check.py match CAPTURE REF.wav CLOCK_MS [SLACK_MS]
      REF.wav (44 100 Hz, 16-bit, mono or stereo) lies in the capture sample for sample,
      starting within SLACK_MS (default 40) after the clock time CLOCK_MS; prints where.
  audio_check.py prefix CAPTURE REF.wav CLOCK_MS MS [SLACK_MS]
      as match, for the first MS milliseconds of REF.wav only (a sound cut short).
  audio_check.py mixed CAPTURE MS REF1.wav CLOCK1_MS REF2.wav CLOCK2_MS
      for MS milliseconds from CLOCK1_MS the capture is the sum of the two sounds, each from
      the frame its clock time falls in (the mix adds voices at unity gain).
  audio_check.py f32 RAW CHANNELS OUT.wav
      writes the raw interleaved 32-bit float samples of RAW (as `mpg123 -e f32 -s` decodes)
      as a 44 100 Hz 16-bit WAV, each sample rounded as the capture rounds the mix: times
      32768 to the nearest integer, ties to even, clamped.
  audio_check.py silent CAPTURE FROM_MS TO_MS
      every sample between the two clock times is 0.
  audio_check.py sound CAPTURE FROM_MS TO_MS
      something sounds in every 100 ms between the two clock times.
  audio_check.py state STATE_FILE NAME VALUE [NAME VALUE ...]
      the dumped system state holds these values.
  audio_check.py normalize LOG OUT GAME_DIR
      copies the request log with the game folder's path replaced by "GAME", without the
      "waveOutClose" lines (a device that plays out its last block is closed by the decoding
      thread when the output has told it, a moment that follows real time), and with each run
      of consecutive ticks that only asked the same status questions with the same answers
      written once, its time "FIRST-LAST".
  audio_check.py times LOG REQUEST
      prints the clock times of the log's lines with that request text, one a line.
Exit status 0 when the check holds; otherwise 1 with the reason.
"""

import sys
import wave

CLOCK_START_MS = 1000
RATE = 44100


def fail(text):
    print("audio_check:", text)
    sys.exit(1)


def frames_of(path):
    with wave.open(path) as w:
        if w.getframerate() != RATE or w.getsampwidth() != 2:
            fail(f"{path}: not 44 100 Hz 16-bit")
        data = w.readframes(w.getnframes())
        if w.getnchannels() == 1:
            data = b"".join(data[i:i + 2] * 2 for i in range(0, len(data), 2))
        elif w.getnchannels() != 2:
            fail(f"{path}: {w.getnchannels()} channels")
    return data


def at(clock_ms):
    # The mix is rendered up to the clock: a sound that starts at a clock time starts at the
    # frame that time falls in.
    return max(0, int((clock_ms - CLOCK_START_MS) * RATE // 1000)) * 4


def find(capture, ref, clock_ms, slack_ms, length):
    start = at(clock_ms)
    probe = ref[:min(length, 8000)]
    for offset in range(start, start + int(slack_ms * RATE / 1000) * 4 + 4, 4):
        if capture[offset:offset + len(probe)] == probe:
            if capture[offset:offset + length] == ref[:length]:
                return offset
            for i in range(0, length, 4):
                if capture[offset + i:offset + i + 4] != ref[i:i + 4]:
                    fail(f"the sound starts at {offset // 4} but differs from frame {i // 4} on")
    fail(f"the sound is not in the capture within {slack_ms} ms after {clock_ms} ms")


def main(argv):
    if len(argv) < 2:
        fail(__doc__)
    command = argv[1]
    if command in ("match", "prefix"):
        capture = frames_of(argv[2])
        ref = frames_of(argv[3])
        clock_ms = float(argv[4])
        if command == "prefix":
            length = int(float(argv[5]) * RATE / 1000) * 4
            slack = float(argv[6]) if len(argv) > 6 else 40
        else:
            length = len(ref)
            slack = float(argv[5]) if len(argv) > 5 else 40
        offset = find(capture, ref, clock_ms, slack, length)
        print(f"{argv[3]}: at {CLOCK_START_MS + offset / 4 / RATE * 1000:.3f} ms, "
              f"{length // 4} frames exact")
    elif command == "mixed":
        import struct
        capture = frames_of(argv[2])
        length = int(float(argv[3]) * RATE / 1000)
        one, t1 = frames_of(argv[4]), float(argv[5])
        two, t2 = frames_of(argv[6]), float(argv[7])
        base = at(t1)
        shift = at(t2) - base
        got = struct.unpack(f"<{length * 2}h", capture[base:base + length * 4])
        a = struct.unpack(f"<{len(one) // 2}h", one)
        b = struct.unpack(f"<{len(two) // 2}h", two)
        for i in range(length * 2):
            j = i - shift // 2
            want = (a[i] if i < len(a) else 0) + (b[j] if 0 <= j < len(b) else 0)
            want = max(-32768, min(32767, want))
            if got[i] != want:
                fail(f"frame {i // 2} after {t1} ms is {got[i]}, not {want}")
        print(f"{argv[4]} at {t1} ms and {argv[6]} at {t2} ms: {length} frames mixed exactly")
    elif command == "f32":
        import array
        samples = array.array("f")
        with open(argv[2], "rb") as f:
            samples.frombytes(f.read())
        if sys.byteorder != "little":
            samples.byteswap()
        # round() rounds ties to even, as nearbyint does in the default rounding mode.
        pcm = array.array("h", (max(-32768, min(32767, round(x * 32768.0))) for x in samples))
        if sys.byteorder != "little":
            pcm.byteswap()
        with wave.open(argv[4], "wb") as w:
            w.setnchannels(int(argv[3]))
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
    elif command == "silent":
        capture = frames_of(argv[2])
        part = capture[at(float(argv[3])):at(float(argv[4]))]
        if part.strip(b"\0"):
            fail(f"sound between {argv[3]} and {argv[4]} ms")
    elif command == "sound":
        capture = frames_of(argv[2])
        begin, end = float(argv[3]), float(argv[4])
        t = begin
        while t < end:
            if not capture[at(t):at(min(t + 100, end))].strip(b"\0"):
                fail(f"silence at {t} ms")
            t += 100
    elif command == "state":
        with open(argv[2], encoding="cp932", newline="") as f:
            lines = f.read().split("\r\n")
        for name, value in zip(argv[3::2], argv[4::2]):
            # A name line is followed by its (first) value line.
            found = lines[lines.index(name) + 1] if name in lines else None
            if found != value:
                fail(f"{name} is {found!r}, not {value!r}")
    elif command == "normalize":
        with open(argv[2], encoding="utf-8") as f:
            text = f.read()
        # Lines in blocks of one clock time each.
        blocks = []
        for line in text.replace(argv[4], "GAME").splitlines():
            fields = line.split("\t")
            if len(fields) > 1 and fields[1] == "waveOutClose":
                continue
            if blocks and blocks[-1][0] == fields[0]:
                blocks[-1][1].append(fields[1:])
            else:
                blocks.append([fields[0], [fields[1:]]])
        lines = []
        run = None  # [first, last, lines] of equal status-only blocks on consecutive ticks
        def flush():
            if run is not None:
                when = run[0] if run[0] == run[1] else f"{run[0]}-{run[1]}"
                lines.extend("\t".join([when] + entry) for entry in run[2])
        for when, entries in blocks:
            only_status = all(entry[0].startswith("status ") for entry in entries)
            if (run is not None and only_status and entries == run[2] and when.isdigit() and
                    int(when) == int(run[1]) + 1):
                run[1] = when
                continue
            flush()
            run = None
            if only_status and when.isdigit():
                run = [when, when, entries]
            else:
                lines.extend("\t".join([when] + entry) for entry in entries)
        flush()
        with open(argv[3], "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in lines))
    elif command == "times":
        with open(argv[2], encoding="utf-8") as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if len(fields) > 1 and fields[1] == argv[3]:
                    print(fields[0])
    else:
        fail(f"unknown check {command}")


if __name__ == "__main__":
    main(sys.argv)
