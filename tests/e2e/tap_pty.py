"""The built program in tap mode (or its form) on a pseudo-terminal that is
its controlling terminal, run as a job by a shell with job control
(job_shell.py), as a shell would run it.

Used by the tap mode's end-to-end tests and by its latency benchmark, and by
the tests of a terminal that stalls or goes away. The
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
import sys
import termios
import threading
import time

# What a status line says: "122.4 +/- 0.3 BPM from 9 of 23 taps", the
# spread from the third tap, the whole count once the tempo uses fewer.
STATUS = re.compile(rb"(\d+(?:\.\d+)?)(?: \+/- (\d+(?:\.\d+)?))? BPM from (\d+)(?: of (\d+))? taps")
# The bytes that leave the block erased and the cursor shown.
ERASED = b"\r\x1b[J\x1b[?25h"
JOB_SHELL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "job_shell.py")


class Job:
    """The program run by job_shell.py: its pid, its stops and its end, in
    the terms of subprocess.Popen (a negative status for a signal)."""

    def __init__(self, shell, events):
        self._shell = shell
        self.stdout = shell.stdout
        self._events = []
        self._changed = threading.Condition()
        self._reader = threading.Thread(target=self._read, args=(events,), daemon=True)
        self._reader.start()
        self.pid = int(self._wait(lambda e: e[0] == "pid", 30)[1])
        self.returncode = None

    def _read(self, events):
        with os.fdopen(events) as lines:
            for line in lines:
                with self._changed:
                    self._events.append(line.split())
                    self._changed.notify_all()
        with self._changed:
            self._events.append(["closed"])
            self._changed.notify_all()

    def _wait(self, wanted, timeout, since=0):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for event in self._events[since:]:
                    if wanted(event):
                        return event
                left = deadline - time.monotonic()
                if left <= 0:
                    raise subprocess.TimeoutExpired("job", timeout)
                self._changed.wait(left)

    def events(self):
        with self._changed:
            return list(self._events)

    def _ended(self, event):
        if event[0] == "exited":
            self.returncode = int(event[1])
        elif event[0] == "killed":
            self.returncode = -int(event[1])
        elif event[0] == "closed":
            self.returncode = self._shell.wait(30) if self.returncode is None else self.returncode
        return self.returncode is not None

    def poll(self):
        with self._changed:
            for event in self._events:
                if self._ended(event):
                    return self.returncode
        return None

    def wait(self, timeout=None):
        self._wait(self._ended, 3600 if timeout is None else timeout)
        self._shell.wait(30)
        return self.returncode

    def wait_stopped(self, timeout, since=0):
        """The signal that stops the job next, from the event `since` on."""
        return int(self._wait(lambda e: e[0] == "stopped", timeout, since)[1])



class TapProgram:
    """One run of `bpmdelay --tap ARGUMENTS` on a terminal of columns x rows;
    with tap=False, of `bpmdelay ARGUMENTS` (the form without arguments).

    stdout: "terminal" (the program's standard output is the terminal too),
    or "pipe"; stdin: "terminal" or "null". Without the reader, nothing
    reads the master side: the caller reads `master` itself, or nobody
    does, as with a terminal that stopped reading. `ignored`: signals the
    program starts with ignored, as nohup ignores SIGHUP. `environment`:
    variables set for it, None for one it finds unset. With job_control, the
    program runs as a job of job_shell.py, where a stop stops it; otherwise
    it leads a session of its own, as a terminal window's first program
    does, and a hang-up of the terminal comes straight to it."""

    # (monotonic time, length of the output then) after each read; kept by
    # the runs that __init__ starts.
    arrivals = None

    def __init__(self, binary, arguments=(), columns=80, rows=24, stdout="terminal",
                 stdin="terminal", environment=None, reader=True, tap=True, ignored=(),
                 job_control=False):
        self.master, self.slave = os.openpty()
        self.resize(columns, rows)
        self.settings_before = self.settings()
        env = dict(os.environ)
        env.update({"LANG": "C.UTF-8", "LC_ALL": "", "LC_CTYPE": "", "TERM": "xterm"})
        env.update(environment or {})
        env = {name: value for name, value in env.items() if value is not None}
        slave = self.slave

        def take_as_controlling_terminal():
            # In the child, which start_new_session made a session leader.
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            if not job_control:
                for number in ignored:
                    signal.signal(number, signal.SIG_IGN)

        command = [binary, *(["--tap"] if tap else []), *arguments]
        streams = dict(stdin=subprocess.DEVNULL if stdin == "null" else slave,
                       stdout=subprocess.PIPE if stdout == "pipe" else slave,
                       stderr=slave, env=env, start_new_session=True,
                       preexec_fn=take_as_controlling_terminal)
        if job_control:
            events, report = os.pipe()
            ignore = [f"--ignore={int(number)}" for number in ignored]
            shell = subprocess.Popen([sys.executable, JOB_SHELL, f"--events={report}", *ignore,
                                      *command], pass_fds=(report,), **streams)
            os.close(report)
            self.process = Job(shell, events)
        else:
            self.process = subprocess.Popen(command, **streams)
        self._output = bytearray()
        self.arrivals = []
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
            arrived = time.monotonic()
            with self._arrived:
                self._output += data
                if self.arrivals is not None:
                    self.arrivals.append((arrived, len(self._output)))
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
        """Waits until the program, run with job_control, has stopped after
        the last time it did; returns the signal that stopped it."""
        since = getattr(self, "_stops_seen", 0)
        number = self.process.wait_stopped(timeout, since)
        events = self.process.events()
        self._stops_seen = max(i for i, e in enumerate(events) if e[0] == "stopped") + 1
        return number

    def stop_reading(self):
        """Nothing reads what the program draws from now on, as with a
        terminal that stalls."""
        self._closing = True
        if self._reader.is_alive():
            self._reader.join()

    def hang_up(self):
        """Closes the master side, as a terminal window that is closed or an
        ssh link that drops: the terminal is gone."""
        self.stop_reading()
        os.close(self.master)
        self.master = None

    def close(self):
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait(30)
        if self.process.stdout:
            self.process.stdout.close()
        self._closing = True
        if self._reader.is_alive():
            self._reader.join()
        if self.master is not None:
            os.close(self.master)
            self.master = None
        if self.slave is not None:
            os.close(self.slave)
            self.slave = None
