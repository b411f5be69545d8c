#!/usr/bin/env python3
"""Measures the built program in a real terminal (tmux, 80x25).

    bench/terminal_bench.py [build/default/bpmdelay]

Reports, against the targets:
  - processor time used while the program waits 5 s at the tempo prompt;
  - bytes written to the terminal per echoed character (10 typed);
  - bytes written for one whole pass: the form, tempo 120, the results and
    the question;
  - peak resident memory.
Exits with status 1 when a figure misses its target.
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from process_memory import peak_resident_kib  # noqa: E402
from tmux_session import TmuxSession  # noqa: E402

WAIT_SECONDS = 5.0
ECHOED = "1234567890"


def processor_seconds(pid):
    """Time the process has run on a processor, in seconds."""
    try:
        with open(f"/proc/{pid}/schedstat") as f:
            return int(f.read().split()[0]) / 1e9
    except OSError:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def settled_size(session, path):
    """The size of the captured output once tmux has stopped adding to it."""
    size = -1
    while True:
        time.sleep(0.15)
        now = os.path.getsize(path)
        if now == size:
            return size
        size = now


def main():
    default = os.path.join(HERE, "..", "build", "default", "bpmdelay")
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default)
    if not os.access(binary, os.X_OK):
        sys.exit(f"no program at {binary}; build it with: cmake --workflow --preset default")

    with TmuxSession(binary, wait_for_go=True) as session:
        output = session.file("output")
        session.tmux("pipe-pane", "-O", "-t", "e2e", f"cat > {output}")
        session.start()
        session.wait_for_cursor(True, 16, 38)
        pid = session.program_pid()
        form_bytes = settled_size(session, output)

        before = processor_seconds(pid)
        time.sleep(WAIT_SECONDS)
        waiting_share = (processor_seconds(pid) - before) / WAIT_SECONDS * 100

        start = os.path.getsize(output)
        for i, character in enumerate(ECHOED):
            session.type(character)
            session.wait_for_cursor(True, 16, 39 + i)
        echo_bytes = (settled_size(session, output) - start) / len(ECHOED)

        session.send("Escape")
        session.wait_for_cursor(True, 16, 38)
        start = settled_size(session, output)
        session.type("120")
        session.send("Enter")
        session.wait_for_cursor(True, 24, 32)
        pass_bytes = form_bytes + settled_size(session, output) - start

        resident_kib = peak_resident_kib(pid)
        session.send("N", "Enter")
        status = session.exit_status()

    figures = [
        ("processor time while waiting 5 s", f"{waiting_share:.3f} % of one core",
         waiting_share < 0.5, "under 0.5 %"),
        ("bytes per echoed character", f"{echo_bytes:.1f}", echo_bytes <= 16, "at most 16"),
        ("bytes for one whole pass", f"{pass_bytes} ({pass_bytes / 1024:.2f} KiB)",
         pass_bytes <= 6 * 1024, "at most 6 KiB"),
        ("peak resident memory", f"{resident_kib} KiB ({resident_kib / 1024:.2f} MiB)",
         resident_kib <= 4 * 1024, "at most 4 MiB"),
    ]
    print(f"bpmdelay in tmux 80x25: {binary}")
    for name, value, met, target in figures:
        print(f"  {name:34} {value:28} target {target:14} {'met' if met else 'MISSED'}")
    if status != 0:
        print(f"  the program ended with status {status}")
    return 0 if status == 0 and all(met for _, _, met, _ in figures) else 1


if __name__ == "__main__":
    sys.exit(main())
