# The time taken of the first question lies between the wait and a few ticks after it; the
# half-typed game kept one key.
set -eu
out=$1
/usr/bin/python3 - "$out" <<'PY'
import sys
out = sys.argv[1]
lines = open(f"{out}/vars.txt", "rb").read().decode("cp932").split("\r\n")
count = int(lines[1])
values = dict(zip(lines[2:2 + 2 * count:2], lines[3:2 + 2 * count:2]))
elapsed = int(values["時間"])
assert 1000 <= elapsed <= 1010, elapsed
assert values["回数"] == "4", values["回数"]
state = open(f"{out}/partial_state.txt", "rb").read().decode("cp932")
assert "\r\ntype_n\r\n1\r\n" in state, "type_n"
PY
# The hit sound of the last key plays whole, sample for sample, from memory.
/usr/bin/python3 "$(dirname "$0")/../audio_check.py" match "$out/capture.wav" "$out/source/se/hit.wav" 1000 20000
