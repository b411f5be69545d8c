"""MIDI clock in the test virtual machine: the jitter of the ticks sent and
the latency of a followed tempo change.

    python3 bench/midi_clock.py

builds the program and the probe in the test build and runs itself inside the
virtual machine of tests/vm/vm.py, which has an ALSA sequencer. Reports:

- tick jitter: `bpmdelay --send-clock` at 120 BPM for 20 s to the probe,
  which stamps each tick with the kernel's clock; the error of each tick
  interval against 60 / (24 x 120) s, its median and 99th percentile;
- follow latency: the probe sends 93.7 BPM for 8 beats, then 140; the time
  from the first tick at 140 to the JSON record of `bpmdelay --follow-clock`
  that shows 140, over 5 runs.

The machine runs under TCG, without KVM: its timers are those of an
emulated processor that shares the host with other work, so its jitter is
higher than on real hardware, where the same scheduling on the kernel's
queue gives tens of microseconds."""

import json
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "ci")
BINARY = os.path.join(BUILD, "bpmdelay")
PROBE = os.path.join(BUILD, "tests", "vm", "clock_probe")


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def tick_jitter(seconds=20, bpm=120):
    receiver = subprocess.Popen([PROBE, "receive", str(seconds + 5)], stdout=subprocess.PIPE,
                                text=True)
    port = receiver.stdout.readline().strip()
    sender = subprocess.Popen([BINARY, f"--send-clock={port}", str(bpm)],
                              stdin=subprocess.DEVNULL, start_new_session=True)
    time.sleep(seconds)
    sender.terminate()
    sender.wait()
    output, _ = receiver.communicate(timeout=60)
    ticks = [float(at) for kind, at in (line.split() for line in output.splitlines())
             if kind == "tick"]
    expected = 60 / (24 * bpm)
    errors = [abs((b - a) - expected) for a, b in zip(ticks, ticks[1:])]
    return len(ticks), statistics.median(errors), percentile(errors, 0.99), max(errors)


def follow_latency(runs=5):
    latencies = []
    for _ in range(runs):
        follower = subprocess.Popen([BINARY, "--follow-clock", "--format=json"],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True,
                                    start_new_session=True)
        time.sleep(1)
        started = time.monotonic()
        sender = subprocess.Popen([PROBE, "send", "bpmdelay", "93.7", "8", "140", "4", "stop"],
                                  stdout=subprocess.DEVNULL)
        # The probe's first tick comes 0.05 s after its queue starts.
        change = started + 0.05 + 8 * 60 / 93.7
        shown = None
        for line in follower.stdout:
            if json.loads(line)["tempo"] == 140:
                shown = time.monotonic()
                break
        sender.wait()
        follower.terminate()
        follower.wait()
        if shown is not None:
            latencies.append(shown - change)
    return latencies


def inside():
    count, median, p99, worst = tick_jitter()
    print(f"tick jitter at 120 BPM, {count} ticks: median {median * 1e6:.0f} us, "
          f"99th percentile {p99 * 1e6:.0f} us, worst {worst * 1e6:.0f} us "
          f"(of a {60 / (24 * 120) * 1e3:.2f} ms interval)")
    latencies = follow_latency()
    beat = 60 / 140
    print(f"follow latency, 93.7 to 140 BPM, {len(latencies)} runs: median "
          f"{statistics.median(latencies) * 1e3:.0f} ms ({statistics.median(latencies) / beat:.2f} "
          f"beats at 140), worst {max(latencies) * 1e3:.0f} ms")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--inside":
        inside()
        return 0
    subprocess.run(["cmake", "--preset", "ci"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "ci", "--target", "bpmdelay", "clock_probe"],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return subprocess.run([sys.executable, os.path.join(ROOT, "tests", "vm", "vm.py"),
                           "--timeout=300", "--", "/usr/bin/env", "python3",
                           os.path.abspath(__file__), "--inside"], cwd=ROOT).returncode


if __name__ == "__main__":
    sys.exit(main())
