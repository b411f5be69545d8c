"""The built program in tap mode on a pseudo-terminal that is its controlling
terminal, as a shell would give it one.

Used by the tap mode's end-to-end tests and by its latency benchmark. The
terminal is driven from its master side: keys are written there at the
moments the caller chooses, and everything the program draws is kept, in
order, as it arrives.
"""

import fcntl
import os
import re
import select
import signal
import struct
import subprocess
import termios
import threading
import time

# What a status line says: "122.4 +/- 0.3 BPM from 9 of 23 taps", the
# spread from the third tap, the whole count once the tempo uses fewer.
STATUS = re.compile(rb"(\d+(?:\.\d+)?)(?: \+/- (\d+(?:\.\d+)?))? BPM from (\d+)(?: of (\d+))? taps")
# The bytes that leave the block erased and the cursor shown.
ERASED = b"\r\x1b[J\x1b[?25h"


class TapProgram:
    """One run of `bpmdelay --tap ARGUMENTS` on a terminal of columns x rows.

    stdout: "terminal" (the program's standard output is the terminal too),
    or "pipe"; stdin: "terminal" or "null". Without the reader, nothing
    reads the master side: the caller reads `master` itself."""

    def __init__(self, binary, arguments=(), columns=80, rows=24, stdout="terminal",
                 stdin="terminal", environment=None, reader=True):
        self.master, self.slave = os.openpty()
        self.resize(columns, rows)
        self.settings_before = self.settings()
        env = dict(os.environ)
        env.update({"LANG": "C.UTF-8", "LC_ALL": "", "LC_CTYPE": "", "TERM": "xterm"})
        env.update(environment or {})
        slave = self.slave

        def take_as_controlling_terminal():
            # In the child, which start_new_session made a session leader.
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(
            [binary, "--tap", *arguments],
            stdin=subprocess.DEVNULL if stdin == "null" else slave,
            stdout=subprocess.PIPE if stdout == "pipe" else slave,
            stderr=slave, env=env, start_new_session=True,
            preexec_fn=take_as_controlling_terminal)
        self._output = bytearray()
        self._arrived = threading.Condition()
        self._closing = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        if reader:
            self._reader.start()

    # --- The terminal -----------------------------------------------------

    def resize(self, columns, rows):
        """Sets the terminal's size; the program gets SIGWINCH."""
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def settings(self):
        """The terminal's settings as `stty -g` prints them."""
        return subprocess.run(["stty", "-g"], stdin=self.slave, capture_output=True, text=True,
                              check=True, timeout=20).stdout.strip()

    def send(self, data):
        os.write(self.master, data)

    def tap_at(self, moments, keys=(b" ",)):
        """Sends a key at each moment, in seconds from now, the keys taken in
        turn; returns the moments they were sent at, from the same start."""
        start = time.monotonic()
        sent = []
        for i, moment in enumerate(moments):
            left = start + moment - time.monotonic()
            if left > 0:
                time.sleep(left)
            self.send(keys[i % len(keys)])
            sent.append(time.monotonic() - start)
        return sent

    # --- What the program drew --------------------------------------------

    def _read(self):
        while not self._closing:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if not ready:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                data = b""
            with self._arrived:
                self._output += data
                self._arrived.notify_all()
            if not data:
                return

    def output(self, since=0):
        with self._arrived:
            return bytes(self._output[since:])

    def mark(self):
        """Where the output is now, to look only at what comes after."""
        with self._arrived:
            return len(self._output)

    def wait_for(self, condition, what, timeout=30.0):
        """Waits until condition(output) holds and returns its value."""
        deadline = time.monotonic() + timeout
        with self._arrived:
            while True:
                value = condition(bytes(self._output))
                if value:
                    return value
                if self.process.poll() is not None:
                    # Ended: what it wrote last may still be on its way.
                    deadline = min(deadline, time.monotonic() + 5.0)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"no {what} in {bytes(self._output)[-600:]!r}")
                self._arrived.wait(min(left, 0.2))

    def wait_for_text(self, text, since=0, timeout=30.0):
        return self.wait_for(lambda out: text in out[since:], repr(text), timeout)

    def wait_for_end(self, ending, timeout=30.0):
        """Waits until the output ends with those bytes; returns all of it."""
        return self.wait_for(lambda out: out.endswith(ending) and out, f"end {ending!r}", timeout)

    def last_status(self, since=0):
        """(tempo text, taps) of the last status line drawn, or None."""
        matches = STATUS.findall(self.output(since))
        if not matches:
            return None
        tempo, _, taps, _ = matches[-1]
        return tempo.decode(), int(taps)

    def last_count(self, since=0):
        """(tempo, spread, taps used, taps of the count) of the last status line
        drawn, the texts as shown (the spread empty before the third tap)."""
        matches = STATUS.findall(self.output(since))
        if not matches:
            return None
        tempo, spread, taps, count = matches[-1]
        return tempo.decode(), spread.decode(), int(taps), int(count or taps)

    def wait_for_taps(self, taps, since=0, timeout=30.0):
        """Waits for a status line of that many taps; returns its tempo text."""
        def found(out):
            status = STATUS.findall(out[since:])
            return status and int(status[-1][2]) == taps and status[-1][0].decode()
        return self.wait_for(found, f"status of {taps} taps", timeout)

    # --- Its end ----------------------------------------------------------

    def status(self, timeout=30.0):
        """The exit status; minus the signal's number when one ended it."""
        return self.process.wait(timeout)

    def stdout(self):
        return self.process.stdout.read() if self.process.stdout else b""

    def wait_stopped(self, timeout=30.0):
        """Waits until the program has stopped (a job control stop)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.process.pid, os.WUNTRACED | os.WNOHANG)
            if pid and os.WIFSTOPPED(status):
                return
            time.sleep(0.02)
        raise AssertionError("the program did not stop")

    def close(self):
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()
        if self.process.stdout:
            self.process.stdout.close()
        self._closing = True
        if self._reader.is_alive():
            self._reader.join()
        os.close(self.master)
        os.close(self.slave)
