#!/usr/bin/env python3
"""Runs a program as a shell with job control runs a job.

    job_shell.py [--events FD] [--pid-file PATH] [--ignore NUMBER]... PROGRAM [ARGUMENT...]

The program runs in a process group of its own, in the foreground of the
controlling terminal, with this process, in another group of the same
session, as its parent. A stop by SIGTSTP then takes effect as it does
under an interactive shell, where the system would discard it in a group
with no such parent (nothing could continue it), and it is seen as a shell
sees it.

Each signal numbered by --ignore is ignored by the program from its start,
as when whoever started it ignored it. A hang-up of the terminal, which
comes to this process, the session's leader, is passed on to the job as a
shell passes it on, and this process stays to report what it did. To FD it writes a
line for each event of the job (and to PATH its pid, before it starts): "pid N" first, then "stopped SIGNAL" and
"continued", and last "exited STATUS" or "killed SIGNAL". It exits with the
job's status, 128 plus the signal's number when a signal ended it, as a
shell's $? says.
"""

import argparse
import os
import signal
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--events", type=int)
    parser.add_argument("--pid-file")
    parser.add_argument("--ignore", action="append", default=[])
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    events = os.fdopen(options.events, "w", buffering=1) if options.events is not None else None

    def report(line):
        if events:
            events.write(line + "\n")

    # Giving the terminal to the job from here, in the background, would
    # stop this process otherwise.
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    terminal = os.open("/dev/tty", os.O_RDWR)
    go, ready = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(ready)
        os.read(go, 1)  # the pid is known before the program starts
        os.close(go)
        os.setpgid(0, 0)
        os.tcsetpgrp(terminal, os.getpid())
        os.close(terminal)
        if events:
            events.close()
        # What Python itself ignores would be ignored by the program too.
        for number in (signal.SIGTTOU, signal.SIGHUP, signal.SIGPIPE, signal.SIGXFSZ):
            signal.signal(number, signal.SIG_DFL)
        for number in options.ignore:
            signal.signal(int(number), signal.SIG_IGN)
        try:
            os.execv(options.command[0], options.command)
        finally:
            os._exit(127)
    try:
        os.setpgid(pid, pid)
        os.tcsetpgrp(terminal, pid)
    except OSError:
        pass  # the child did both first
    signal.signal(signal.SIGHUP, lambda *_: os.killpg(pid, signal.SIGHUP))
    if options.pid_file:
        with open(options.pid_file + ".new", "w") as f:
            f.write(f"{pid}\n")
        os.replace(options.pid_file + ".new", options.pid_file)
    report(f"pid {pid}")
    os.close(go)
    os.write(ready, b"!")
    os.close(ready)
    while True:
        _, status = os.waitpid(pid, os.WUNTRACED | os.WCONTINUED)
        if os.WIFSTOPPED(status):
            report(f"stopped {os.WSTOPSIG(status)}")
        elif os.WIFCONTINUED(status):
            report("continued")
        elif os.WIFSIGNALED(status):
            report(f"killed {os.WTERMSIG(status)}")
            return 128 + os.WTERMSIG(status)
        else:
            report(f"exited {os.WEXITSTATUS(status)}")
            return os.WEXITSTATUS(status)


if __name__ == "__main__":
    sys.exit(main())
