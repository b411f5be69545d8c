#!/usr/bin/env python3
"""Runs engine benchmarks in turn and prints the medians of five runs.

    compare.py CURRENT [BASELINE]

Each benchmark prints a line per engine: its name, computations per second
and format_number calls per second.
"""

import statistics
import subprocess
import sys

ROUNDS = 5


def rates(binary):
    """{engine: (computations/s, format_number/s)} from one run."""
    found = {}
    for line in subprocess.run([binary], capture_output=True, text=True, check=True).stdout.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[0] in ("x87", "emulation"):
            found[fields[0]] = (float(fields[1]), float(fields[2]))
    return found


def main():
    binaries = sys.argv[1:]
    runs = {binary: [] for binary in binaries}
    for _ in range(ROUNDS):
        for binary in binaries:
            runs[binary].append(rates(binary))
    medians = {}
    for binary, results in runs.items():
        medians[binary] = {
            engine: tuple(statistics.median(r[engine][i] for r in results) for i in (0, 1))
            for engine in results[0]}
    current = medians[binaries[0]]
    print(f"medians of {ROUNDS} interleaved runs")
    print(f"{'engine':<22} {'computations/s':>16} {'format_number/s':>16}")
    for engine, (computations, texts) in current.items():
        print(f"{engine:<22} {computations:16.0f} {texts:16.0f}")
    if "x87" in current:
        x87, emulation = current["x87"], current["emulation"]
        print(f"{'x87 / emulation':<22} {x87[0] / emulation[0]:16.2f} {x87[1] / emulation[1]:16.2f}")
    if len(binaries) > 1:
        before = medians[binaries[1]]
        for engine, (computations, texts) in before.items():
            print(f"{'baseline ' + engine:<22} {computations:16.0f} {texts:16.0f}")
        for engine in current:
            if engine in before:
                now, then = current[engine], before[engine]
                print(f"{engine + ' speed-up':<22} {now[0] / then[0]:16.2f} {now[1] / then[1]:16.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
