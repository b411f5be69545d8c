"""What the MIDI tests in the virtual machine run: the program on a
pseudo-terminal, and the probe (tests/vm/clock_probe.cpp) receiving or
sending. BPMDELAY_BINARY names the program and BPMDELAY_CLOCK_PROBE the
probe."""

import fcntl
import os
import subprocess
import sys
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from tap_pty import TapProgram  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
PROBE = os.environ.get("BPMDELAY_CLOCK_PROBE", "")
# A sanitized build runs several times slower in the emulated machine, where
# a bound on how soon the program acts needs the more room.
SANITIZED = os.environ.get("BPMDELAY_SANITIZED") in ("1", "ON", "TRUE", "true")


class TerminalRun(TapProgram):
    """The program on a pseudo-terminal that is its controlling terminal,
    with standard output a pipe, read as the tap mode's tests read it: the
    tap mode's harness, with `arguments` in place of its --tap. `intr`: the
    character the terminal's interrupt key is set to, as stty sets it."""

    def __init__(self, arguments, intr=None, **options):
        options.setdefault("stdout", "pipe")
        if intr is not None:
            self._intr = intr
        super().__init__(BINARY, arguments, tap=False, **options)

    def resize(self, columns, rows):
        # Called first, on a new terminal: the place to set its keys too.
        if getattr(self, "_intr", None) is not None and not getattr(self, "_keys_set", False):
            settings = termios.tcgetattr(self.slave)
            settings[6][termios.VINTR] = self._intr
            termios.tcsetattr(self.slave, termios.TCSANOW, settings)
            self._keys_set = True
        super().resize(columns, rows)

    def send_text(self, text):
        self.send(text.encode())

    def text(self):
        return self.output().decode(errors="replace")

    def wait_for_screen(self, condition, what, timeout=30.0):
        return self.wait_for(lambda out: condition(out.decode(errors="replace")), what, timeout)

    def pending_output(self):
        """The bytes the program wrote that nobody has read."""
        size = bytearray(4)
        fcntl.ioctl(self.master, termios.FIONREAD, size)
        return int.from_bytes(size, sys.byteorder)


def started(test, arguments, ready, **options):
    """A TerminalRun of `arguments` that shows `ready`, closed when `test`
    ends."""
    session = TerminalRun(arguments, **options)
    test.addCleanup(session.close)
    session.wait_for_screen(lambda screen: ready in screen, repr(ready))
    return session


def tick_seconds(bpm):
    return 60.0 / (24 * bpm)


def intervals(ticks):
    return [b - a for a, b in zip(ticks, ticks[1:])]


def mean(values):
    return sum(values) / len(values)


class Receiver:
    """The probe, receiving: its port and the events it printed, each a
    (kind, time) pair. With every=True it takes every event within the
    window, past a Stop or a silence."""

    def __init__(self, seconds, every=False):
        self.process = subprocess.Popen([PROBE, "receive", str(seconds)] + (["all"] if every else []),
                                        stdout=subprocess.PIPE, text=True)
        self.port = self.process.stdout.readline().strip()

    def events(self, timeout=60, monotonic=False):
        """The events, each with the kernel's stamp on the probe's queue or,
        with monotonic=True, on the monotonic clock."""
        output, _ = self.process.communicate(timeout=timeout)
        lines = (line.split() for line in output.splitlines())
        return [(kind, float(later if monotonic else at)) for kind, at, later in lines]


class PedalProbe:
    """The probe as a pad: a note-on a beat at each tempo in turn, sent from
    its port once the program has had a moment to connect to it; the port
    stays `hold` seconds after the last note."""

    def __init__(self, *tempos_and_beats, wait=1.5, hold=0.1):
        steps = [str(value) for value in tempos_and_beats]
        self.process = subprocess.Popen([PROBE, "send", "--notes", f"--wait={wait}",
                                         f"--hold={hold}", "14:0", *steps],
                                        stdout=subprocess.PIPE, text=True)
        self.port = self.process.stdout.readline().strip()
        self.started = time.monotonic() + wait

    def wait(self, timeout=60):
        return self.process.wait(timeout=timeout)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdout.close()
