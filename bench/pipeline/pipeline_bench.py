#!/usr/bin/env python3
"""The command line against its peers and its floor, in one run on one machine.

    bench/pipeline/pipeline_bench.py [--binary PATH] [--baseline PATH]
                                     [--lines N] [--rounds N] [--slow-rounds N]
                                     [--formats F,...]

Times 1,000,000 mixed tempo lines (whole and fractional, about 5% rejected)
from a file to /dev/null, as the median of interleaved rounds (awk and
Python, which take seconds, in the first round only), for the
default output and for --places=2 --hz, --notes=all, CSV and JSON:
  - bpmdelay on the x87 engine and on the emulation (87=N);
  - the floor: bench/pipeline/floor.c, a hand-written C loop that gives the
    same standard output for these tempos, built here with the system's C
    compiler;
  - the awk script bench/pipeline/reference.awk with the system's awk, naive
    (double arithmetic) and exact (every stored value rounded to a single,
    byte-identical), and the naive script in Python;
  - a baseline bpmdelay (an earlier build), when one is named.
The floor's and the exact awk's output are checked equal to bpmdelay's, and
the emulation's to the x87 engine's, before anything is timed.
Also times `bpmdelay 120` against /bin/true as the median of many starts,
the peak resident memory on a line of 300 MB, and the text table of 20,000
distinct note values over 100 tempos against their CSV, which shows that
the table is written in a time linear in the note values, and the same
tempo lines each with a song's name before it ("Hey Jude: 74") against
them bare, in the text, CSV and JSON.

Prints the table, then the ratios against their targets; exits with status
1 when a target is missed or an output differs.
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

# Each format: its options, and the numbers it prints for a tempo's note
# values (milliseconds and rates), by which its cost is compared.
FORMATS = {
    "default": ([], 5),
    "places-hz": (["--places=2", "--hz"], 10),
    "all": (["--notes=all"], 24),
    "csv": (["--format=csv"], 5),
    "json": (["--format=json"], 5),
}
EMULATION = {"87": "N"}
# The references that take seconds a run.
SLOW = ("awk", "awk exact", "python3")


def run_once(command, stdin_path, stdout, env=None):
    with open(stdin_path, "rb") as given:
        start = time.perf_counter()
        subprocess.run(command, stdin=given, stdout=stdout, stderr=subprocess.DEVNULL,
                       check=False, env=env)
        return time.perf_counter() - start


def output_of(command, stdin_path, env=None):
    with open(stdin_path, "rb") as given:
        return subprocess.run(command, stdin=given, capture_output=True, check=False,
                              env=env).stdout


def medians(commands, stdin_path, rounds, slow_rounds):
    """{name: median seconds}, the commands taking turns round by round; the
    slow references only in the first slow_rounds rounds."""
    times = {name: [] for name in commands}
    for round_number in range(rounds):
        for name, (command, env) in commands.items():
            if name[1] in SLOW and round_number >= slow_rounds:
                continue
            times[name].append(run_once(command, stdin_path, subprocess.DEVNULL, env))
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
    times = medians({("wide", "text"): ([binary, f"--notes={notes}"], None),
                     ("wide", "csv"): ([binary, f"--notes={notes}", "--format=csv"], None)},
                    tempos, rounds, rounds)
    return {kind: seconds for (_, kind), seconds in times.items()}


# Names of songs as setlists write them, of different lengths, with and
# without a colon.
SONG_NAMES = ("Wonderwall", "Hey Jude:", "Take 5", "Smells Like Teen Spirit", "Get Lucky:",
              "Sweet Child O' Mine", "C# Blues", "Uptown Funk")


def named_setlist(binary, tempos, work, rounds):
    """{format: (seconds named, seconds bare)}: the tempo lines each with a
    song's name before it, against the same lines bare."""
    named = os.path.join(work, "named.txt")
    with open(tempos) as bare, open(named, "w") as f:
        for number, line in enumerate(bare):
            f.write(f"{SONG_NAMES[number % len(SONG_NAMES)]} {line}")
    commands = {}
    for fmt, options in (("text", []), ("csv", ["--format=csv"]), ("json", ["--format=json"])):
        commands[(fmt, "named")] = ([binary] + options, None)
        commands[(fmt, "bare")] = ([binary] + options, None)
    # Each pair takes turns round by round, on its own input.
    samples = {key: [] for key in commands}
    for _ in range(rounds):
        for (fmt, kind), (command, env) in commands.items():
            samples[(fmt, kind)].append(
                run_once(command, named if kind == "named" else tempos, subprocess.DEVNULL, env))
    return {fmt: (statistics.median(samples[(fmt, "named")]),
                  statistics.median(samples[(fmt, "bare")])) for fmt in ("text", "csv", "json")}


def build_floor(work):
    compiler = os.environ.get("CC") or "cc"
    floor = os.path.join(work, "floor")
    subprocess.run([compiler, "-O2", "-std=c11", "-o", floor, os.path.join(HERE, "floor.c"),
                    "-lm"], check=True)
    return floor


def commands_for(fmt, binary, floor, baseline):
    """{column: (command, environment)} for one format."""
    options = FORMATS[fmt][0]
    env = dict(os.environ)
    emulation = dict(env, **EMULATION)
    awk = shutil.which("awk") or "awk"
    script = os.path.join(HERE, "reference.awk")
    commands = {
        "bpmdelay": ([binary] + options, env),
        "87=N": ([binary] + options, emulation),
        "floor": ([floor, fmt], env),
        "awk": ([awk, "-v", f"format={fmt}", "-f", script], env),
        "awk exact": ([awk, "-v", f"format={fmt}", "-v", "exact=1", "-f", script], env),
    }
    if shutil.which("python3"):
        commands["python3"] = ([shutil.which("python3"), os.path.join(HERE, "reference.py"), fmt],
                               env)
    if baseline:
        commands["baseline"] = ([baseline] + options, env)
        commands["baseline 87=N"] = ([baseline] + options, emulation)
    return commands


def differing(commands, tempos):
    """The columns whose output is not bpmdelay's, where it has to be."""
    expected = output_of(*commands["bpmdelay"][:1], tempos, commands["bpmdelay"][1])
    return [name for name in ("87=N", "floor", "awk exact")
            if output_of(commands[name][0], tempos, commands[name][1]) != expected]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "bpmdelay"))
    parser.add_argument("--baseline", help="an earlier bpmdelay to compare with")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--slow-rounds", type=int, default=1,
                        help="rounds that include awk and python3 (default 1)")
    parser.add_argument("--formats", default=",".join(FORMATS))
    arguments = parser.parse_args()
    binary = arguments.binary
    if not os.access(binary, os.X_OK):
        sys.exit(f"no program at {binary}; build it with: cmake --workflow --preset default")
    formats = arguments.formats.split(",")

    work = tempfile.mkdtemp(prefix="bpmdelay-bench-")
    table = {}
    wrong = []
    try:
        floor = build_floor(work)
        tempos = os.path.join(work, "tempos.txt")
        with open(tempos, "w") as f:
            write_tempos(arguments.lines, f)
        every = {}
        for fmt in formats:
            commands = commands_for(fmt, binary, floor, arguments.baseline)
            wrong += [f"{name} ({fmt})" for name in differing(commands, tempos)]
            every.update({(fmt, name): command for name, command in commands.items()})
        times = medians(every, tempos, arguments.rounds, arguments.slow_rounds)
        for (fmt, name), seconds in times.items():
            table.setdefault(fmt, {})[name] = seconds
        ours_start, true_start = start_up(binary, 201)
        memory = peak_memory_of_a_long_line(binary, 300)
        wide = wide_table(binary, work, 3)
        setlist = named_setlist(binary, tempos, work, arguments.rounds)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    lines = arguments.lines
    columns = list(next(iter(table.values())))
    print(f"{lines:,} tempo lines from a file to /dev/null, seconds, median of "
          f"{arguments.rounds} interleaved rounds ({', '.join(SLOW)}: "
          f"{min(arguments.slow_rounds, arguments.rounds)}):")
    print(f"  {'format':<10}" + "".join(f"{c:>14}" for c in columns)
          + f"{'/ floor':>9}{'87=N / x87':>12}{'per number':>12}")
    default_per_number = table["default"]["bpmdelay"] / FORMATS["default"][1] \
        if "default" in table else None
    checks = []
    for fmt, row in table.items():
        ours = row["bpmdelay"]
        per_number = ours / FORMATS[fmt][1]
        against_default = per_number / default_per_number if default_per_number else float("nan")
        print(f"  {fmt:<10}" + "".join(f"{row[c]:14.3f}" for c in columns)
              + f"{ours / row['floor']:9.2f}{row['87=N'] / ours:12.2f}{against_default:12.2f}")
        if fmt == "default":
            checks += [
                ("default: bpmdelay / floor", ours / row["floor"], "at most", 2.0),
                ("default: 87=N / x87", row["87=N"] / ours, "at most", 3.0),
                ("default: bpmdelay / awk", ours / row["awk"], "at most", 0.2),
            ]
        else:
            checks.append((f"{fmt}: per number / the default's", against_default, "at most", 2.0))
        if "baseline" in row:
            checks.append((f"{fmt}: x87, baseline / now", row["baseline"] / ours, "at least", 1.0))
            checks.append((f"{fmt}: 87=N, baseline / now", row["baseline 87=N"] / row["87=N"],
                           "at least", 1.0))
    print(f"  (per number: seconds for each note value's printed number, against the default's)")
    print(f"start-up medians of 201: bpmdelay 120 {ours_start * 1e3:.2f} ms, "
          f"true {true_start * 1e3:.2f} ms")
    print(f"20,000 note values at 100 tempos: text {wide['text']:.3f} s, "
          f"CSV {wide['csv']:.3f} s")
    print("the tempo lines each with a song's name, against them bare: " + ", ".join(
        f"{fmt} {named:.3f} s / {bare:.3f} s" for fmt, (named, bare) in setlist.items()))
    checks += [(f"named setlist / bare, {fmt}", named / bare, "at most", 1.5)
                for fmt, (named, bare) in setlist.items()]
    checks += [
        ("start-up: bpmdelay 120 / true", ours_start / true_start, "at most", 1.5),
        ("peak memory on a 300 MB line, MiB", memory, "at most", 8.0),
        ("text / CSV, 20,000 note values at 100 tempos", wide["text"] / wide["csv"],
         "at most", 3.0),
    ]
    print()
    missed = bool(wrong)
    for name in wrong:
        print(f"  OUTPUT DIFFERS from bpmdelay's: {name}")
    for what, value, relation, target in checks:
        met = value <= target if relation == "at most" else value >= target
        missed |= not met
        print(f"  {what:<44} {value:8.3f}  target {relation} {target:g}  "
              f"{'met' if met else 'MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
