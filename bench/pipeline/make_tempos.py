#!/usr/bin/env python3
"""Writes the benchmark's tempo lines: whole and fractional tempos, about 5%
of them rejected (out of range or not a number). The same lines every time.

    make_tempos.py COUNT > tempos.txt
"""

import random
import sys

REJECTED = ["0", "-12", "40000", "abc", "", "32765", "0.5"]


def tempo_line(rng):
    roll = rng.random()
    if roll < 0.05:
        return rng.choice(REJECTED)
    if roll < 0.60:
        return str(rng.randint(40, 240))
    if roll < 0.95:
        return f"{rng.uniform(40, 240):.{rng.randint(1, 2)}f}"
    return str(rng.randint(1, 32764))


def write_tempos(count, out):
    rng = random.Random(20261222)
    for _ in range(count):
        out.write(tempo_line(rng) + "\n")


if __name__ == "__main__":
    write_tempos(int(sys.argv[1]), sys.stdout)
