"""The naive reference in Python: the same output format as bpmdelay, in
double arithmetic, one tempo per line of standard input.

    reference.py [default|places-hz|all|csv|json]
"""

import sys

FORM = ("1/4", "1/8", "1/16", "1/32", "1/64")
ALL = ("1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128")


def shown(x):
    return f"{x:.7g}"


def whole_width(text):
    point = text.find(".")
    return point if point >= 0 else len(text)


def aligned(texts):
    """The texts padded on both sides so that their points line up."""
    whole = max(whole_width(t) for t in texts)
    fraction = max(len(t) - whole_width(t) for t in texts)
    return [" " * (whole - whole_width(t)) + t + " " * (fraction - len(t) + whole_width(t))
            for t in texts]


def answer(fmt, bpm, out):
    beat = 60000 / bpm
    tempo = shown(bpm)
    delays = [beat / 2 ** i for i in range(5)]
    if fmt == "default":
        out.append(f"{tempo} BPM\n")
        for delay, name in zip(delays, FORM):
            out.append(f" {round(delay):d} ms delay time per {name} note\n")
    elif fmt == "places-hz":
        ms = aligned([shown(round(d, 2)) for d in delays])
        hz = aligned([f"{1000 / d:.4g}" for d in delays])
        out.append(f"{tempo} BPM\n")
        for name, m, h in zip(FORM, ms, hz):
            out.append(f"{name:<4}  {m} ms  {h} Hz\n")
    elif fmt == "all":
        cells = [[str(round(beat * q)) for q in (4 / 2 ** r, 6 / 2 ** r, 8 / 2 ** r / 3)]
                 for r in range(8)]
        widths = [max(len(row[k]) for row in cells) for k in range(3)]
        out.append(f"{tempo} BPM\n")
        for name, row in zip(ALL, cells):
            out.append(f"{name:<5}  {row[0]:>{widths[0]}} ms  dotted {row[1]:>{widths[1]}} ms"
                       f"  triplet {row[2]:>{widths[2]}} ms\n")
    elif fmt == "csv":
        for delay, name in zip(delays, FORM):
            out.append(f"{tempo},{name},straight,{round(delay):d}\n")
    else:
        notes = ",".join(f'{{"note":"{name}","kind":"straight","ms":{round(delay):d}}}'
                         for delay, name in zip(delays, FORM))
        out.append(f'{{"tempo":{tempo},"notes":[{notes}]}}\n')


def main():
    fmt = sys.argv[1] if len(sys.argv) > 1 else "default"
    blocks = fmt in ("default", "places-hz", "all")
    out, err = sys.stdout, sys.stderr
    if fmt == "csv":
        out.write("tempo,note,kind,ms\n")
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
        pieces = ["\n"] if answered and blocks else []
        answered = True
        answer(fmt, bpm, pieces)
        out.write("".join(pieces))


if __name__ == "__main__":
    main()
