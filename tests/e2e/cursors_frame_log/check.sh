# The frame log: its heading (the real time, the tick, the values the step moves), one line a
# composed frame with every column, the tick count rising by the headless clock's 1 ms, and the
# click mark's and the cursor's frames moving back and forth every 201 ms.
/usr/bin/python3 - "$1/frames.log" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])]
head, rows = rows[0], rows[1:]
assert head[:2] == ["ms", "tick"], head
for name in ("ani_NO", "fade_para", "wipu_NO", "scr1_x", "iti_moji_n", "Kle_M_NO",
             "Kle_Futuu_NO", "Kle_Ura_NO"):
    assert name in head, name
assert len(rows) >= 900, len(rows)
assert all(len(r) == len(head) for r in rows)
ticks = [int(r[1]) for r in rows]
assert all(b - a == 1 for a, b in zip(ticks, ticks[1:])), "ticks not 1 ms apart"
for column in ("Kle_M_NO", "Kle_Futuu_NO"):
    values = [int(r[head.index(column)]) for r in rows]
    changes = [(t, v) for t, v, before in zip(ticks[1:], values[1:], values) if v != before]
    assert [v for _, v in changes[:4]] == [3, 2, 1, 2], (column, changes)
    gaps = {b[0] - a[0] for a, b in zip(changes, changes[1:])}
    assert gaps == {201}, (column, gaps)
PY
