"""End-to-end tests of a terminal that fails the program, in the form and
in the tap mode: one that goes away (closed, with the hang-up signal ignored
as under nohup, or not), and one that stops reading the program's output,
as over a stalled link, which must not keep a signal from ending it.

The program runs on a pseudo-terminal that is its controlling terminal. The
binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 terminal_faults_e2e.py LostTerminalTest.test_name`.
"""

import os
import platform
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tap_pty import TapProgram  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")

# What each mode shows once it waits for keys.
READY = {"form": b"Enter songs BPM ", "tap": b"tap to start"}
# How long an ending signal may take on a terminal that reads nothing.
ENDING_PATIENCE = 1.0
# The number of write(2), for telling that the program waits in one.
WRITE_SYSCALL = {"x86_64": 1, "aarch64": 64}.get(platform.machine())


def in_write(pid):
    with open(f"/proc/{pid}/syscall") as f:
        return f.read().split()[0] == str(WRITE_SYSCALL)


def waits_in_write(pid):
    """In a write, and still in it a while later: waiting, not writing."""
    if not in_write(pid):
        return False
    time.sleep(0.1)
    return in_write(pid)


class TerminalFaultTest(unittest.TestCase):
    def start(self, mode, **options):
        program = TapProgram(BINARY, tap=mode == "tap", **options)
        self.addCleanup(program.close)
        program.wait_for_text(READY[mode])
        return program


class LostTerminalTest(TerminalFaultTest):
    def test_a_terminal_that_goes_away_ends_the_program_as_no_success(self):
        # Under nohup the hang-up signal is ignored: the program finds its
        # input gone and ends with 1, never with the 0 of an answer. Without
        # nohup the kernel sends the hang-up after it has woken the reader,
        # so the program may find its input gone first: either end is no
        # success.
        for mode, ignored, statuses in (("form", (signal.SIGHUP,), {1}),
                                        ("form", (), {1, -signal.SIGHUP}),
                                        ("tap", (signal.SIGHUP,), {1})):
            with self.subTest(mode=mode, ignored=ignored):
                program = self.start(mode, ignored=ignored)
                program.hang_up()
                self.assertIn(program.status(timeout=10), statuses)


@unittest.skipUnless(WRITE_SYSCALL, "the number of write(2) is not known here")
class StalledTerminalTest(TerminalFaultTest):
    def stall(self, program):
        """Makes the program draw on a terminal that nobody reads until its
        output is full and it waits in a write: every resize draws the
        whole form, or the whole block, again."""
        sizes = ((100, 30), (90, 28))
        deadline = time.monotonic() + 30
        turn = 0
        while not waits_in_write(program.process.pid):
            self.assertLess(time.monotonic(), deadline, "the program never waited in a write")
            program.resize(*sizes[turn % 2])
            turn += 1
            time.sleep(0.002)

    def test_a_signal_ends_the_program_on_a_terminal_that_reads_nothing(self):
        # The settings are put back; what the terminal does not take of the
        # bytes that hand it back is given up, and the signal ends the
        # program, SIGINT too: the break's orderly end would wait on the
        # terminal for ever.
        for mode in ("form", "tap"):
            for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
                with self.subTest(mode=mode, signal=signal.Signals(number).name):
                    program = self.start(mode)
                    program.stop_reading()
                    self.stall(program)
                    sent = time.monotonic()
                    os.kill(program.process.pid, number)
                    self.assertEqual(program.status(timeout=10), -number)
                    self.assertLess(time.monotonic() - sent, ENDING_PATIENCE)
                    self.assertEqual(program.settings(), program.settings_before)
                    program.close()


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
