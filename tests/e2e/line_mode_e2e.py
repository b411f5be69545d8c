"""End-to-end tests of the line mode: options without a tempo, with standard
input a terminal, prompt on standard error and answer each line as soon as
it is typed, until Ctrl+D.

The program runs on a pseudo-terminal in its usual cooked mode, as a shell
leaves it; the test types on the master side. The binary comes from the
BPMDELAY_BINARY environment variable. Run one test with
`python3 line_mode_e2e.py LineModeTest.test_name`.
"""

import os
import select
import subprocess
import sys
import time
import unittest

BINARY = os.environ.get("BPMDELAY_BINARY", "")
PROMPT = b"BPM? "
HINT = b"bpmdelay: type a tempo and press Enter, one a line; Ctrl+D ends\r\n"


class Terminal:
    """A pseudo-terminal whose slave side is the program's standard input
    and standard error, and its standard output unless that is a pipe."""

    def __init__(self, arguments, stdout="terminal"):
        self.master, slave = os.openpty()
        env = dict(os.environ, LANG="C.UTF-8", TERM="xterm")
        self.process = subprocess.Popen(
            [BINARY, *arguments], stdin=slave, stderr=slave,
            stdout=subprocess.PIPE if stdout == "pipe" else slave, env=env,
            start_new_session=True)
        os.close(slave)
        self.shown = bytearray()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=20)
        if self.process.stdout:
            self.process.stdout.close()
        os.close(self.master)

    def type(self, keys):
        os.write(self.master, keys)

    def wait_for(self, ending, timeout=10):
        """Reads what the terminal shows until it ends with `ending`."""
        deadline = time.monotonic() + timeout
        while not self.shown.endswith(ending):
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"waited for {ending!r}; the terminal shows {bytes(self.shown)!r}")
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    self.shown += os.read(self.master, 4096)
                except OSError:  # the program has gone and the terminal with it
                    raise AssertionError(f"the terminal closed; it showed {bytes(self.shown)!r}")
        return bytes(self.shown)

    def read_lines(self, count, timeout=10):
        """Reads `count` lines of the program's standard output, a pipe."""
        deadline = time.monotonic() + timeout
        got = b""
        while got.count(b"\n") < count:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.process.stdout], [], [], max(left, 0))
            if not ready:
                raise AssertionError(f"waited for {count} lines; the answers so far are {got!r}")
            got += os.read(self.process.stdout.fileno(), 4096)
        return got


class LineModeTest(unittest.TestCase):

    def terminal(self, arguments, stdout="terminal"):
        terminal = Terminal(arguments, stdout)
        self.addCleanup(terminal.close)
        return terminal

    def test_each_typed_tempo_is_answered_at_once_and_ctrl_d_ends(self):
        terminal = self.terminal(["--notes=1/4,1/8"])
        self.assertEqual(terminal.wait_for(PROMPT), HINT + PROMPT)
        terminal.type(b"120\n")
        # The typed line is echoed by the terminal, then answered.
        shown = terminal.wait_for(b"1/8  250 ms\r\n" + PROMPT)
        self.assertEqual(shown, HINT + PROMPT + b"120\r\n120 BPM\r\n1/4  500 ms\r\n1/8  250 ms\r\n"
                         + PROMPT)
        terminal.type(b"1O0\n")
        terminal.wait_for(b"bpmdelay: line 2: 1O0: only '1' is a number, 'O0' is not\r\n"
                          + PROMPT)
        terminal.type(b"\x04")  # Ctrl+D at the start of a line ends the input
        terminal.process.wait(timeout=10)
        # The prompt's line is ended; the rejected tempo gives status 1.
        terminal.wait_for(PROMPT + b"\r\n")
        self.assertEqual(terminal.process.returncode, 1)

    def test_ctrl_d_after_part_of_a_line_ends_it_and_the_answer_starts_below(self):
        # Ctrl+D hands over what was typed of a line; no prompt comes in the
        # middle of it, and a second Ctrl+D ends the line and the input.
        for typed in ([b"120\x04", b"\x04"], [b"12\x04", b"0\x04", b"\x04"]):
            with self.subTest(typed=typed):
                terminal = self.terminal(["--notes=1/4,1/8"])
                terminal.wait_for(PROMPT)
                for keys in typed:
                    terminal.type(keys)
                    time.sleep(0.1)
                self.assertEqual(terminal.process.wait(timeout=10), 0)
                self.assertEqual(terminal.wait_for(b"1/8  250 ms\r\n"),
                                 HINT + PROMPT + b"120\r\n120 BPM\r\n1/4  500 ms\r\n1/8  250 ms\r\n")

    def test_without_arguments_and_standard_output_elsewhere_the_tempos_are_typed(self):
        # As bpmdelay > out.txt on a terminal: the prompts on the terminal,
        # the answers in the file.
        terminal = self.terminal([], stdout="pipe")
        terminal.wait_for(HINT + PROMPT)
        terminal.type(b"120\n")
        self.assertEqual(terminal.read_lines(6).split(b"\n")[:2],
                         [b"120 BPM", b" 500 ms delay time per 1/4 note"])
        terminal.wait_for(b"120\r\n" + PROMPT)
        terminal.type(b"\x04")
        self.assertEqual(terminal.process.wait(timeout=10), 0)

    def test_answers_to_a_file_or_pipe_still_come_line_by_line(self):
        terminal = self.terminal(["--format=csv"], stdout="pipe")
        terminal.wait_for(HINT + PROMPT)
        self.assertEqual(terminal.read_lines(1), b"tempo,note,kind,ms\n")
        # Each tempo's five rows arrive before the next line is typed.
        for tempo, quarter in ((b"120", b"500"), (b"90", b"667")):
            terminal.type(tempo + b"\n")
            answer = terminal.read_lines(5)
            self.assertTrue(answer.startswith(tempo + b",1/4,straight," + quarter + b"\n"), answer)
            terminal.wait_for(tempo + b"\r\n" + PROMPT)
        terminal.type(b"\x04")
        self.assertEqual(terminal.process.wait(timeout=10), 0)


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
