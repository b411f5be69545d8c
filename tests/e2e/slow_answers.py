"""Runs a program on a terminal of its own, between it and this terminal.

    python3 slow_answers.py SECONDS PROGRAM [ARGUMENT...]

Bytes pass both ways as they come, except that every cursor position report
(ESC [ row ; column R) that this terminal sends is held back for SECONDS, as
over a slow link, and a file named answered is made in the current directory
once one has been passed on. Exits with the program's exit status.
"""

import fcntl
import os
import re
import select
import sys
import termios
import time
import tty

REPORT = re.compile(rb"\x1b\[[0-9]+;[0-9]+R")


def main():
    delay, command = float(sys.argv[1]), sys.argv[2:]
    size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
    pid, master = os.forkpty()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, size)
        os.execvp(command[0], command)
    found = termios.tcgetattr(0)
    tty.setraw(0)
    held = []  # (when to pass on, bytes)
    try:
        while True:
            now = time.monotonic()
            while held and held[0][0] <= now:
                os.write(master, held.pop(0)[1])
                open("answered", "w").close()
            timeout = held[0][0] - now if held else None
            readable, _, _ = select.select([0, master], [], [], timeout)
            if master in readable:
                try:
                    data = os.read(master, 4096)
                except OSError:
                    break  # the program has ended
                if not data:
                    break
                os.write(1, data)
            if 0 in readable:
                data = os.read(0, 4096)
                for report in REPORT.findall(data):
                    held.append((time.monotonic() + delay, report))
                typed = REPORT.sub(b"", data)
                if typed:
                    os.write(master, typed)
    finally:
        termios.tcsetattr(0, termios.TCSADRAIN, found)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
