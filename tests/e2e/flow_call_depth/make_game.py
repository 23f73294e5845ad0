#!/usr/bin/env python3
"""Writes game/ of this case: a chain of 1001 nested calls.

Every level is a distinct stack name: the same two files called under different letter cases
(names on disk match without regard to case, stack names compare exactly). Level k starts at
label Lk and calls level k+1 at label Lk+1; the call made at level 1001 is refused.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = 1001
SPLIT = 500  # levels 1..SPLIT live in the first file, the rest in the second


def variant(base, n):
    return "".join(c.upper() if n >> i & 1 else c for i, c in enumerate(base))


def name_of(k):
    return variant("abcdefghij", k) if k <= SPLIT else variant("klmnopqrst", k - SPLIT)


def block(k):
    return ["＃ラベル", "L%d" % k, "＃別シナリオラベル", name_of(k + 1), "L%d" % (k + 1)]


def write(name, lines):
    with open(os.path.join(HERE, "game", name), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


write("start.txt", ["＃別シナリオラベル", name_of(1), "L1"])
write("abcdefghij.txt", [line for k in range(1, SPLIT + 1) for line in block(k)])
write("klmnopqrst.txt", [line for k in range(SPLIT + 1, LEVELS + 1) for line in block(k)])
