#!/usr/bin/env python3
"""Measures the tap mode's answer to a tap on a pseudo-terminal.

    bench/tap_latency.py [build/default/bpmdelay]

Runs `bpmdelay --tap` on a pseudo-terminal that is its controlling terminal
and sends it taps (Space): 200 taps 40 to 80 ms apart and 24 steady taps at
120 BPM with the form's notes, and the 200 fast taps with
`--notes=all --hz --reverb`. For each tap it times the latency from the byte
written to the terminal until the block's update that it causes (ending
with the cursor's move back up, and saying the new count: the beat light's
own drawings are passed over) has been read whole, and counts the update's
bytes. Then 8 taps at 120 BPM and the beat light alone until 20 s: when each
drawing of the light on arrives, against its beat on the line of the taps.
Reports, against the targets:
  - every tap writes an update;
  - the median latency, at most 2 ms, and the 99th percentile;
  - the bytes of the largest update after a tap, at most 300 with the
    form's notes, and their median;
  - processor time used while waiting 2 s for a tap, and 2 s with a lone
    Esc pending just before;
  - the light on within 5 ms of its beat (99th percentile), and between
    beats no wake but the light's and no processor time to speak of.
Exits with status 1 when a figure misses its target.
"""

import os
import random
import re
import select
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from tap_pty import TapProgram  # noqa: E402

TAPS = 200
STEADY_TAPS = 24
# An update ends by moving the cursor back up to the block's first line and
# its first column.
UPDATE_END = re.compile(rb"\x1b\[\d+A\r$")
# What the count's line says, without the beat light before it.
COUNT = re.compile(rb"tap to start|1 tap, keep tapping|out of range[^\r\n\x1b]*|"
                   rb"\d+(?:\.\d+)?(?: \+/- \d+(?:\.\d+)?)? BPM from [^\r\n\x1b]*")
# A drawing of the count's line with the beat light on.
LIGHT_ON = re.compile(rb"\x1b\[K\d+ \*  \d")
LIGHT_BEATS = 8
LIGHT_SECONDS = 20


def read_until(fd, done, timeout):
    """Reads until done(bytes so far) holds; returns the bytes and the moment
    the last read returned, or what came when the timeout ran out."""
    data = b""
    deadline = time.perf_counter() + timeout
    while not done(data):
        left = deadline - time.perf_counter()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return data, None
        data += os.read(fd, 65536)
    return data, time.perf_counter()


def processor_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, round(share * len(ordered)) - 1))]


def count_said(data):
    """What the last drawing of the count's line in `data` says."""
    said = COUNT.findall(data)
    return said[-1] if said else None


def measure(binary, arguments, pauses):
    """Taps after each of the pauses (seconds); returns the latencies in ms
    and the bytes of each update, and the processor seconds while it waited
    2 s for a tap, and 2 s with a lone Esc pending."""
    program = TapProgram(binary, arguments, reader=False)
    try:
        shown, _ = read_until(program.master, lambda data: b"tap to start" in data, 10)
        said = count_said(shown)
        latencies, sizes = [], []
        for pause in pauses:
            time.sleep(pause)
            start = time.perf_counter()
            program.send(b" ")
            # Every tap changes what the count's line says; a drawing of the
            # beat light alone does not.
            update, end = read_until(
                program.master,
                lambda data: UPDATE_END.search(data) and count_said(data) not in (None, said), 0.5)
            if end is None:
                continue  # nothing written: the tap was silent
            said = count_said(update)
            latencies.append((end - start) * 1000)
            sizes.append(len(update))

        pid = program.process.pid
        before = processor_seconds(pid)
        time.sleep(2)
        idle = processor_seconds(pid) - before
        program.send(b"\x1b")
        before = processor_seconds(pid)
        time.sleep(2)
        idle_after_esc = processor_seconds(pid) - before
        program.send(b"q")
        status = program.process.wait(10)
    finally:
        program.close()
    if status != 1:
        print(f"  the program ended with status {status}, not 1 for q")
    return latencies, sizes, (idle, idle_after_esc), status == 1


def voluntary_switches(pid):
    """How often the process has slept and been woken so far."""
    with open(f"/proc/{pid}/status") as f:
        fields = dict(line.split(":", 1) for line in f if ":" in line)
    return int(fields["voluntary_ctxt_switches"])


def measure_light(binary):
    """8 taps at 120 BPM, then the light alone until 20 s from the first:
    returns the offsets in ms of each beat's first drawing with the light on
    from its beat on the least-squares line of the taps, and the wakes and
    processor seconds after the last tap; None when no light is drawn."""
    program = TapProgram(binary, ("--reset=30",))
    try:
        program.wait_for_text(b"tap to start")
        start = time.monotonic()
        sent = []
        for i in range(LIGHT_BEATS):
            time.sleep(max(0, start + i * 0.5 - time.monotonic()))
            sent.append(time.monotonic())
            program.send(b" ")
        time.sleep(0.75)
        pid = program.process.pid
        wakes, processor = voluntary_switches(pid), processor_seconds(pid)
        quiet = time.monotonic()
        time.sleep(max(0, sent[0] + LIGHT_SECONDS - time.monotonic()))
        quiet = time.monotonic() - quiet
        wakes = voluntary_switches(pid) - wakes
        processor = processor_seconds(pid) - processor
        program.send(b"q")
        program.status(10)
        output, arrivals = program.output(), list(program.arrivals)
    finally:
        program.close()
    mean_beat = (LIGHT_BEATS - 1) / 2
    mean_time = sum(sent) / LIGHT_BEATS
    beat = (sum((k - mean_beat) * (t - mean_time) for k, t in enumerate(sent))
            / sum((k - mean_beat) ** 2 for k in range(LIGHT_BEATS)))
    first = mean_time - beat * mean_beat
    offsets = {}
    for match in LIGHT_ON.finditer(output):
        arrived = next(t for t, length in arrivals if length >= match.end())
        k = round((arrived - first) / beat)
        offsets.setdefault(k, (arrived - first - k * beat) * 1000)
    if not offsets:
        return None
    return sorted(offsets.values()), wakes, processor, quiet / beat


def verdict(met):
    return "met" if met else "MISSED"


def main():
    default = os.path.join(HERE, "..", "build", "default", "bpmdelay")
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default)
    if not os.access(binary, os.X_OK):
        sys.exit(f"no program at {binary}; build it with: cmake --workflow --preset default")

    pace = random.Random(2)
    fast = [pace.uniform(0.04, 0.08) for _ in range(TAPS)]
    steady = [0.5] * STEADY_TAPS
    print(f"bpmdelay --tap on a pseudo-terminal: {binary}")
    all_met = True
    for arguments, runs in (((), (("fast", fast), ("steady", steady))),
                            (("--notes=all", "--hz", "--reverb"), (("fast", fast),))):
        for pace_name, pauses in runs:
            latencies, sizes, idle, ended = measure(binary, arguments, pauses)
            shown = " ".join(arguments) or "the form's notes"
            what = (f"{TAPS} taps 40 to 80 ms apart" if pace_name == "fast"
                    else f"{STEADY_TAPS} steady taps at 120 BPM")
            silent = len(pauses) - len(latencies)
            median, p99 = statistics.median(latencies), percentile(latencies, 0.99)
            largest = max(sizes)
            idle_met = idle[0] < 0.02 and idle[1] < 0.02
            print(f"  {shown}, {what}: {silent} of them wrote nothing")
            print(f"    latency from a tap to its whole update: median {median:.3f} ms, "
                  f"99th percentile {p99:.3f} ms, largest {max(latencies):.3f} ms")
            print(f"      target: a median of at most 2 ms: {verdict(median <= 2.0)}")
            print(f"    bytes of an update after a tap: median {statistics.median(sizes):.0f}, "
                  f"largest {largest}")
            met = median <= 2.0 and silent == 0 and idle_met and ended
            if not arguments:
                print(f"      target: at most 300 with the form's notes: {verdict(largest <= 300)}")
                met = met and largest <= 300
            print(f"    processor time waiting 2 s for a tap: {idle[0]:.3f} s, and 2 s from a "
                  f"lone Esc: {idle[1]:.3f} s")
            print(f"      target: none to speak of (under 0.02 s each): {verdict(idle_met)}")
            all_met = all_met and met
    light = measure_light(binary)
    print(f"  the beat light: {LIGHT_BEATS} taps at 120 BPM, then the light alone until "
          f"{LIGHT_SECONDS} s")
    if light is None:
        print("    no beat light drawn")
    else:
        offsets, wakes, processor, beats = light
        p99 = percentile(offsets, 0.99)
        print(f"    light on after its beat on the taps' line, {len(offsets)} beats: median "
              f"{statistics.median(offsets):.3f} ms, 99th percentile {p99:.3f} ms, earliest "
              f"{offsets[0]:.3f} ms, latest {offsets[-1]:.3f} ms")
        print(f"      target: a 99th percentile within 5 ms: {verdict(abs(p99) <= 5.0)}")
        print(f"    after the last tap, {beats:.1f} beats: {wakes} wakes "
              f"({wakes / beats:.2f} a beat), processor time {processor:.3f} s")
        quiet_met = wakes <= 2 * beats + 4 and processor < 0.05
        print(f"      target: two wakes a beat, the light on and off, and no processor time "
              f"to speak of (under 0.05 s): {verdict(quiet_met)}")
        all_met = all_met and abs(p99) <= 5.0 and quiet_met
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
