#!/usr/bin/env python3
"""The command line against its peers, in one run on one machine.

    bench/pipeline/pipeline_bench.py [--binary PATH] [--baseline PATH]
                                     [--lines N] [--rounds N]

Times 1,000,000 mixed tempo lines (whole and fractional, about 5% rejected)
from a file to /dev/null, as the median of interleaved rounds:
  - bpmdelay, its default output, and with --notes=all;
  - the naive awk script bench/pipeline/reference.awk, run with the
    system's awk, and the same in Python if python3 is present;
  - a baseline bpmdelay (an earlier build), when one is named.
Also times `bpmdelay 120` against /bin/true as the median of many starts,
the peak resident memory on a line of 300 MB, and the text table of 20,000
distinct note values over 100 tempos against their CSV, which shows that
the table is written in a time linear in the note values.

Prints the figures and ratios against their targets; exits with status 1
when a target is missed.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from make_tempos import write_tempos  # noqa: E402
from process_memory import peak_resident_kib  # noqa: E402

ALL_NOTES = 24  # note values of --notes=all
FORM_NOTES = 5


def timed(command, stdin_path):
    with open(stdin_path, "rb") as given:
        start = time.perf_counter()
        subprocess.run(command, stdin=given, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
        return time.perf_counter() - start


def medians(commands, stdin_path, rounds):
    """{name: median seconds}, the commands taking turns round by round."""
    times = {name: [] for name in commands}
    for _ in range(rounds):
        for name, command in commands.items():
            times[name].append(timed(command, stdin_path))
    return {name: statistics.median(values) for name, values in times.items()}


def start_up(binary, rounds):
    """Median wall times of `bpmdelay 120` and /bin/true, taking turns."""
    true = shutil.which("true") or "/bin/true"
    ours, theirs = [], []
    for _ in range(rounds):
        for command, times in (([binary, "120"], ours), ([true], theirs)):
            start = time.perf_counter()
            subprocess.run(command, stdout=subprocess.DEVNULL, check=False)
            times.append(time.perf_counter() - start)
    return statistics.median(ours), statistics.median(theirs)


def peak_memory_of_a_long_line(binary, megabytes):
    """Peak resident memory in MiB while one line of that size is read, read
    while the program still waits for more."""
    child = subprocess.Popen([binary], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    chunk = b"0" * (1 << 20)
    for _ in range(megabytes):
        child.stdin.write(chunk)
    child.stdin.write(b"\n")
    child.stdin.flush()
    time.sleep(0.2)
    peak = peak_resident_kib(child.pid)
    child.stdin.close()
    child.wait()
    return peak / 1024


def wide_table(binary, work, rounds):
    """Median seconds of the text table and of the CSV for 20,000 distinct
    note values at 100 tempos."""
    notes = ",".join(f"{a}/{b}" for a in range(1, 21) for b in range(1, 1001))
    tempos = os.path.join(work, "hundred.txt")
    with open(tempos, "w") as f:
        f.writelines(f"{60 + i}\n" for i in range(100))
    return medians({"text": [binary, f"--notes={notes}"],
                    "csv": [binary, f"--notes={notes}", "--format=csv"]}, tempos, rounds)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "bpmdelay"))
    parser.add_argument("--baseline", help="an earlier bpmdelay to compare with")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    arguments = parser.parse_args()
    binary = arguments.binary
    if not os.access(binary, os.X_OK):
        sys.exit(f"no program at {binary}; build it with: cmake --workflow --preset default")

    work = tempfile.mkdtemp(prefix="bpmdelay-bench-")
    try:
        tempos = os.path.join(work, "tempos.txt")
        with open(tempos, "w") as f:
            write_tempos(arguments.lines, f)

        commands = {
            "bpmdelay": [binary],
            "bpmdelay --notes=all": [binary, "--notes=all"],
            "awk": [shutil.which("awk") or "awk", "-f", os.path.join(HERE, "reference.awk")],
        }
        if shutil.which("python3"):
            commands["python3"] = [shutil.which("python3"), os.path.join(HERE, "reference.py")]
        if arguments.baseline:
            commands["baseline bpmdelay"] = [arguments.baseline]
        times = medians(commands, tempos, max(arguments.rounds, 5))
        ours_start, true_start = start_up(binary, 201)
        memory = peak_memory_of_a_long_line(binary, 300)
        table = wide_table(binary, work, 3)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    lines = arguments.lines
    print(f"{lines:,} tempo lines from a file to /dev/null, median of "
          f"{max(arguments.rounds, 5)} interleaved rounds:")
    for name, seconds in times.items():
        print(f"  {name:<22} {seconds:8.3f} s  {seconds / lines * 1e9:7.0f} ns a line")

    default = times["bpmdelay"]
    per_note_default = default / (lines * FORM_NOTES)
    per_note_all = times["bpmdelay --notes=all"] / (lines * ALL_NOTES)
    checks = [
        ("bpmdelay / awk", default / times["awk"], "at most", 0.2),
        ("--notes=all / default, per tempo and note", per_note_all / per_note_default,
         "at most", 3.0),
        ("start-up: bpmdelay 120 / true", ours_start / true_start, "at most", 1.5),
        ("peak memory on a 300 MB line, MiB", memory, "at most", 8.0),
        ("text / CSV, 20,000 note values at 100 tempos", table["text"] / table["csv"],
         "at most", 3.0),
    ]
    if "python3" in times:
        checks.insert(1, ("bpmdelay / python3", default / times["python3"], "(no target)", None))
    if "baseline bpmdelay" in times:
        checks.insert(1, ("baseline / bpmdelay (speed-up)", times["baseline bpmdelay"] / default,
                          "at least", 15.0))
    print(f"start-up medians of 201: bpmdelay 120 {ours_start * 1e3:.2f} ms, "
          f"true {true_start * 1e3:.2f} ms")
    print(f"20,000 note values at 100 tempos: text {table['text']:.3f} s, "
          f"CSV {table['csv']:.3f} s")
    print()
    missed = False
    for what, value, relation, target in checks:
        if target is None:
            print(f"  {what:<44} {value:8.3f}")
            continue
        met = value <= target if relation == "at most" else value >= target
        missed |= not met
        print(f"  {what:<44} {value:8.3f}  target {relation} {target:g}  "
              f"{'met' if met else 'MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
