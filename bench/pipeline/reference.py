"""The naive reference in Python: the same output format as bpmdelay, in
double arithmetic, one tempo per line of standard input."""

import sys

LABELS = ("1/4", "1/8", "1/16", "1/32", "1/64")


def main():
    out, err = sys.stdout, sys.stderr
    answered = False
    for line in sys.stdin:
        text = line.rstrip("\n")
        try:
            bpm = float(text)
        except ValueError:
            bpm = 0.0
        if not 1 <= bpm <= 32764:
            err.write(f"bpmdelay: {text}: Error: BPM must be between 1 and 32764\n")
            continue
        if answered:
            out.write("\n")
        answered = True
        beat = 60000 / bpm
        out.write(f"{bpm:g} BPM\n")
        for i, label in enumerate(LABELS):
            out.write(f" {beat / 2 ** i:.0f} ms delay time per {label} note\n")


if __name__ == "__main__":
    main()
