"""The form on a real Linux virtual console (tty1, TERM=linux), run in the
virtual machine: keys typed into the console's input, and every cell of
/dev/vcsa1, character and attribute, compared with the form in memory after
the same keys.

Needs root in a machine with a virtual console: `python3 tests/vm/vm.py --
python3 tests/vm/console_vm.py` with BPMDELAY_BINARY and
BPMDELAY_FORM_CELLS naming the program and the tool that writes the form's
cells."""

import fcntl
import os
import subprocess
import termios
import time
import unittest

BINARY = os.environ.get("BPMDELAY_BINARY", "")
FORM_CELLS = os.environ.get("BPMDELAY_FORM_CELLS", "")
TTY, VCSA = "/dev/tty1", "/dev/vcsa1"

# The console's colours as attribute bits, as the program sets them.
RED_ON_BLUE, YELLOW_ON_BLUE, GREY_ON_BLUE = 0x1C, 0x1E, 0x17


class Screen:
    """What /dev/vcsa gives: the size, the cursor and the cells."""

    def __init__(self, data):
        self.rows, self.columns, self.cursor_column, self.cursor_row = data[:4]
        self.cells = data[4:]

    def cell(self, row, column):
        """(character, attribute) at a position counted from 1."""
        at = 2 * ((row - 1) * self.columns + column - 1)
        return self.cells[at], self.cells[at + 1]

    def text(self, row, first=1, last=80):
        return bytes(self.cell(row, c)[0] for c in range(first, last + 1)).decode("cp437")


BLANKS = (0x00, 0x20, 0xFF)


def visible(cell):
    """What a cell shows: a blank only its background (the program does not
    spend bytes on a blank's invisible foreground or blink), every other
    character itself and its whole attribute."""
    character, attribute = cell
    if character in BLANKS:
        return 0x20, attribute & 0x70
    return character, attribute


def console():
    with open(VCSA, "rb") as f:
        return Screen(f.read())


def type_keys(text):
    """Types `text` on the console as its keyboard would (root may put
    bytes into any terminal's input)."""
    fd = os.open(TTY, os.O_RDWR | os.O_NOCTTY)
    try:
        for byte in text.encode():
            fcntl.ioctl(fd, termios.TIOCSTI, bytes([byte]))
    finally:
        os.close(fd)


def wait_for(condition, what, timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


@unittest.skipUnless(os.path.exists(VCSA) and os.geteuid() == 0, "needs root and a virtual console")
class LinuxConsoleTest(unittest.TestCase):
    maxDiff = None

    def start_form(self):
        """The program on tty1 as its session's terminal, from a cleared
        screen with the cursor at the top left."""
        with open(TTY, "wb", buffering=0) as tty:
            tty.write(b"\x1b[0m\x1b[H\x1b[2J")
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                fd = os.open(TTY, os.O_RDWR)
                for target in (0, 1, 2):
                    os.dup2(fd, target)
                os.execve(BINARY, [BINARY], {"TERM": "linux", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"})
            finally:
                os._exit(127)
        self.addCleanup(self.reap, pid)
        return pid

    def reap(self, pid):
        try:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass

    def wait_exit(self, pid, timeout=30.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.05)
        raise AssertionError("the program did not end")

    def test_a_whole_pass_shows_the_cells_of_the_form(self):
        pid = self.start_form()
        wait_for(lambda: console().text(16, 20, 36) == "Enter songs BPM ?", "the tempo prompt")
        type_keys("120\r")
        wait_for(lambda: console().text(24, 20, 30) == "More (Y/n)?", "the question")
        type_keys("n\r")
        self.assertEqual(self.wait_exit(pid), 0)

        expected = Screen(subprocess.run([FORM_CELLS, "120\rn\r"], capture_output=True, check=True).stdout)
        shown = console()
        self.assertEqual((shown.rows, shown.columns), (25, 80))
        differences = [
            f"row {row}, column {column}: shown {shown.cell(row, column)}, expected {expected.cell(row, column)}"
            for row in range(1, 26) for column in range(1, 81)
            if visible(shown.cell(row, column)) != visible(expected.cell(row, column))]
        self.assertEqual(differences, [])
        self.assertEqual((shown.cursor_row, shown.cursor_column), (expected.cursor_row, expected.cursor_column))

        # What the comparison covers, spelled out: the frame's box
        # characters in light red on blue, the title in yellow and the
        # credit line in its non-bright grey.
        self.assertEqual(shown.text(10, 20, 20) + shown.text(14, 60, 60), "┌┘")
        self.assertEqual(shown.cell(10, 20)[1], RED_ON_BLUE)
        self.assertEqual(shown.cell(11, 30)[1], YELLOW_ON_BLUE)
        self.assertEqual(shown.cell(13, 30)[1], GREY_ON_BLUE)
        self.assertEqual(shown.text(18, 19, 49), " 500 ms delay time per 1/4 note")


if __name__ == "__main__":
    unittest.main()
