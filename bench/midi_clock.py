"""MIDI clock in the test virtual machine: the ticks sent, and the tempo
shown of a clock followed, beside a plain fit of the same ticks.

    python3 bench/midi_clock.py [--quick]

builds the program and the probe in the test build and runs itself inside the
virtual machine of tests/vm/vm.py, which has an ALSA sequencer. Reports:

- tick jitter: `bpmdelay --send-clock` at 120 BPM for 20 s to the probe,
  which stamps each tick with the kernel's clock; the error of each tick
  interval against 60 / (24 x 120) s, its median and 99th percentile;
- following: the probe sends 30 s of clock at 93.7, 120, 140 and 174 BPM,
  each tick moved by a normally distributed time of σ 0, 0.5 or 2 ms, to
  `bpmdelay --follow-clock --format=json` and to a second probe that stamps
  the same ticks. For the records of the follower: the ticks before its
  first record (one beat is 25), how far the tempo shown strays from the
  truth once the clock has run two beats, and how often it changes then.
  Beside them, the same for a plain least-squares fit of the latest two
  beats of the ticks the probe stamped, shown with one decimal;
- a change of tempo: 120 BPM for 8 beats, then 140, at each σ; the beats
  of the new tempo until the tempo shown is within 0.2 BPM of 140 for good,
  for the follower and the plain fit.

--quick runs one pass of each at 120 BPM. The machine runs under TCG,
without KVM: its timers are those of an emulated processor that shares the
host with other work, so the ticks get a jitter of their own on top of the
probe's, and its figures are worse than on real hardware, where the same
scheduling on the kernel's queue gives tens of microseconds."""

import json
import os
import statistics
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "ci")
BINARY = os.path.join(BUILD, "bpmdelay")
PROBE = os.path.join(BUILD, "tests", "vm", "clock_probe")
TEMPOS = (93.7, 120, 140, 174)
SIGMAS = (0, 0.5, 2)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


class Receiver:
    """The probe, receiving: its port, then the ticks it stamped, on the
    monotonic clock."""

    def __init__(self, seconds):
        self.process = subprocess.Popen([PROBE, "receive", str(seconds), "all"],
                                        stdout=subprocess.PIPE, text=True)
        self.port = self.process.stdout.readline().strip()

    def ticks(self):
        output, _ = self.process.communicate(timeout=120)
        lines = (line.split() for line in output.splitlines())
        return [float(line[2]) for line in lines if line[0] == "tick"]


class Records:
    """The JSON records of a follower as they come, each stamped with the
    monotonic clock when it was read; a record that only says the clock
    stopped is no change of the tempo shown."""

    def __init__(self, process):
        self.records = []
        self._thread = threading.Thread(target=self._read, args=(process,), daemon=True)
        self._thread.start()

    def _read(self, process):
        for line in process.stdout:
            tempo = json.loads(line)["tempo"]
            if not self.records or self.records[-1][1] != tempo:
                self.records.append((time.monotonic(), tempo))

    def join(self):
        self._thread.join(timeout=10)
        return self.records


def tick_jitter(seconds=20, bpm=120):
    receiver = Receiver(seconds + 5)
    sender = subprocess.Popen([BINARY, f"--send-clock={receiver.port}", str(bpm)],
                              stdin=subprocess.DEVNULL, start_new_session=True)
    time.sleep(seconds)
    sender.terminate()
    sender.wait()
    ticks = receiver.ticks()
    expected = 60 / (24 * bpm)
    errors = [abs((b - a) - expected) for a, b in zip(ticks, ticks[1:])]
    return len(ticks), statistics.median(errors), percentile(errors, 0.99), max(errors)


def follow(segments, sigma, seed):
    """Runs the follower and the receiving probe on the probe's clock of
    `segments` (tempo, beats); returns (the ticks, the follower's records)."""
    seconds = sum(60 * beats / bpm for bpm, beats in segments)
    follower = subprocess.Popen([BINARY, "--follow-clock", "--format=json"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True,
                                start_new_session=True)
    records = Records(follower)
    receiver = Receiver(seconds + 1)
    time.sleep(1)
    steps = [str(value) for segment in segments for value in segment]
    sender = subprocess.run([PROBE, "send", f"--jitter={sigma}", f"--seed={seed}",
                             f"bpmdelay,{receiver.port}", *steps], stdout=subprocess.DEVNULL,
                            timeout=seconds + 60)
    ticks = receiver.ticks()
    follower.terminate()
    follower.wait()
    if sender.returncode != 0:
        raise RuntimeError("the probe could not send")
    return ticks, records.join()


def least_squares_bpm(times):
    n = len(times)
    mean_index = (n - 1) / 2
    mean_time = sum(times) / n
    covariance = sum((i - mean_index) * (t - mean_time) for i, t in enumerate(times))
    slope = covariance / (n * (n * n - 1) / 12)
    return 60 / (24 * slope)


def plain_fit(ticks):
    """(time, tempo shown) at each change of a two-beat fit shown with one
    decimal, from the quarter beat of ticks on."""
    shown = []
    for i in range(6, len(ticks)):
        tempo = round(least_squares_bpm(ticks[max(0, i - 47):i + 1]), 1)
        if not shown or shown[-1][1] != tempo:
            shown.append((ticks[i], tempo))
    return shown


def steady_figures(shown, start, bpm):
    """How far the tempo shown strays from `bpm` from two beats after
    `start` on, and how many times it changes then."""
    after = start + 2 * 60 / bpm
    standing = [tempo for at, tempo in shown if at <= after][-1:]
    later = [tempo for at, tempo in shown if at > after]
    values = standing + later
    return (max(abs(tempo - bpm) for tempo in values) if values else float("nan"), len(later))


def settled_beats(shown, change, bpm, tolerance=0.2):
    """The beats at `bpm` from `change` until the tempo shown is within
    the tolerance of it for good."""
    settled = None
    for at, tempo in shown:
        if at <= change:
            continue
        if abs(tempo - bpm) > tolerance:
            settled = None
        elif settled is None:
            settled = at
    return (settled - change) * bpm / 60 if settled is not None else float("inf")


def following(tempos, seconds):
    print(f"following {seconds} s of clock; after two beats, the largest error of the tempo "
          "shown and its changes; follower beside a plain two-beat fit")
    print("  BPM    sigma  ticks before the first record   error follower / plain   "
          "changes follower / plain")
    for bpm in tempos:
        for seed, sigma in enumerate(SIGMAS, 1):
            ticks, records = follow([(bpm, round(seconds * bpm / 60))], sigma, seed)
            if not ticks or not records:
                print(f"  {bpm:<6} {sigma:<5}  no {'ticks' if not ticks else 'records'}")
                continue
            before = sum(1 for at in ticks if at < records[0][0])
            error, changes = steady_figures(records, ticks[0], bpm)
            plain_error, plain_changes = steady_figures(plain_fit(ticks), ticks[0], bpm)
            print(f"  {bpm:<6} {sigma:<5}  {before:>5}                         "
                  f"{error:5.2f} / {plain_error:5.2f}            "
                  f"{changes:>4} / {plain_changes}")


def changes_of_tempo(sigmas):
    print("a change from 120 to 140 BPM: beats at 140 until within 0.2 BPM for good, "
          "follower / plain fit")
    for seed, sigma in enumerate(sigmas, 11):
        ticks, records = follow([(120, 8), (140, 16)], sigma, seed)
        if len(ticks) < 8 * 24 + 1:
            print(f"  sigma {sigma}: too few ticks")
            continue
        change = ticks[8 * 24]
        follower = settled_beats(records, change, 140)
        plain = settled_beats(plain_fit(ticks), change, 140)
        print(f"  sigma {sigma:<4} ms: {follower:5.2f} / {plain:5.2f}")


def inside(quick):
    count, median, p99, worst = tick_jitter(8 if quick else 20)
    print(f"tick jitter at 120 BPM, {count} ticks: median {median * 1e6:.0f} us, "
          f"99th percentile {p99 * 1e6:.0f} us, worst {worst * 1e6:.0f} us "
          f"(of a {60 / (24 * 120) * 1e3:.2f} ms interval)")
    following((120,) if quick else TEMPOS, 10 if quick else 30)
    changes_of_tempo(SIGMAS)


def main():
    quick = "--quick" in sys.argv[1:]
    if "--inside" in sys.argv[1:]:
        inside(quick)
        return 0
    subprocess.run(["cmake", "--preset", "ci"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "ci", "--target", "bpmdelay", "bpmdelay-midi",
                    "clock_probe"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return subprocess.run([sys.executable, os.path.join(ROOT, "tests", "vm", "vm.py"),
                           "--timeout=1500", "--", "/usr/bin/env", "python3",
                           os.path.abspath(__file__), "--inside",
                           *(["--quick"] if quick else [])], cwd=ROOT).returncode


if __name__ == "__main__":
    sys.exit(main())
