"""End-to-end tests of the program as a job of a shell with job control: how
the form and the tap mode stop, and Ctrl+C when whoever started them
ignores SIGINT.

The program runs on a pseudo-terminal that is its controlling terminal,
started by job_shell.py as a shell starts a job. The binary comes from the
BPMDELAY_BINARY environment variable. Run one test with
`python3 job_control_e2e.py JobControlTest.test_name`.
"""

import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tap_pty import ERASED, TapProgram  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
READY = {"form": b"Enter songs BPM ", "tap": b"tap to start"}


class JobControlTest(unittest.TestCase):
    def start(self, mode, **options):
        program = TapProgram(BINARY, tap=mode == "tap", job_control=True, **options)
        self.addCleanup(program.close)
        program.wait_for_text(READY[mode])
        return program

    def test_a_stop_is_by_sigtstp_and_a_continue_goes_on(self):
        # A shell then says "Stopped" and gives 148, not "Stopped (signal)"
        # and 147. The tap mode stops by its Ctrl+Z key; the form, which
        # types Ctrl+Z as a character, by the signal.
        for mode in ("tap", "form"):
            with self.subTest(mode=mode):
                program = self.start(mode)
                if mode == "tap":
                    program.send(b"\x1a")
                else:
                    os.kill(program.process.pid, signal.SIGTSTP)
                self.assertEqual(program.wait_stopped(), signal.SIGTSTP)
                self.assertEqual(program.settings(), program.settings_before, "handed back")
                mark = program.mark()
                os.kill(program.process.pid, signal.SIGCONT)
                program.wait_for_text(READY[mode], since=mark)
                if mode == "tap":
                    # Stopped again by the key, the second time too.
                    program.send(b"\x1a")
                    self.assertEqual(program.wait_stopped(), signal.SIGTSTP)
                    os.kill(program.process.pid, signal.SIGCONT)
                    program.send(b"q")
                    self.assertEqual(program.status(), 1)

    def test_ctrl_c_interrupts_the_tap_mode_though_sigint_is_ignored(self):
        # As in (trap "" INT; bpmdelay --tap): the key is read as a key.
        program = self.start("tap", ignored=(signal.SIGINT,), stdout="pipe")
        program.tap_at([0, 0.5])
        program.wait_for_taps(2)
        program.send(b"\x03")
        self.assertEqual(program.status(), 130)
        program.wait_for_end(ERASED)
        self.assertEqual(program.settings(), program.settings_before)
        self.assertEqual(program.stdout(), b"")

    def test_ctrl_c_breaks_the_form_though_sigint_is_ignored(self):
        # The terminal's interrupt key is the form's break key, read as a
        # key: it ends the form with 0 where a signal would be lost.
        for rows in (24, 25):
            with self.subTest(rows=rows):
                program = self.start("form", ignored=(signal.SIGINT,), rows=rows)
                program.send(b"12\x03")
                self.assertEqual(program.status(), 0)
                self.assertEqual(program.settings(), program.settings_before)
                program.close()

    def test_ctrl_backslash_ends_the_tap_mode_as_sigquit_does(self):
        program = self.start("tap")
        program.send(b"\x1c")
        self.assertEqual(program.status(), -signal.SIGQUIT)
        self.assertEqual(program.settings(), program.settings_before)


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
