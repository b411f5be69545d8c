"""The built program in a real terminal: a private tmux server, one pane.

Used by the end-to-end tests and by the terminal benchmark. The pane runs a
small shell that saves the terminal settings, runs the program, saves its exit
status and the settings afterwards, and then sleeps, so that the last screen
stays visible to capture-pane.
"""

import fcntl
import itertools
import os
import re
import shlex
import shutil
import struct
import subprocess
import tempfile
import termios
import threading
import time

_counter = itertools.count()

# tmux colour codes as capture-pane -e writes them.
_SGR = re.compile(r"\x1b\[([0-9;:]*)m")


class Cell:
    __slots__ = ("char", "fg", "bg", "blink")

    def __init__(self, char=" ", fg=None, bg=None, blink=False):
        self.char, self.fg, self.bg, self.blink = char, fg, bg, blink

    def __repr__(self):
        return f"Cell({self.char!r}, fg={self.fg}, bg={self.bg}, blink={self.blink})"


class Screen:
    """The cells of the pane as capture-pane -p -e -N shows them."""

    def __init__(self, captured, columns):
        self.rows = []
        fg, bg, blink = None, None, False
        for line in captured.split("\n"):
            cells = []
            position = 0
            while position < len(line):
                match = _SGR.match(line, position)
                if match:
                    fg, bg, blink = _apply_sgr(match.group(1), fg, bg, blink)
                    position = match.end()
                    continue
                cells.append(Cell(line[position], fg, bg, blink))
                position += 1
            cells += [Cell(" ", fg, bg, blink) for _ in range(columns - len(cells))]
            self.rows.append(cells)

    def cell(self, row, column):
        """Counted from 1, as the program counts."""
        return self.rows[row - 1][column - 1]

    def text(self, row, first=1, last=None):
        cells = self.rows[row - 1]
        last = len(cells) if last is None else last
        return "".join(c.char for c in cells[first - 1 : last])

    def dump(self):
        return "\n".join(f"{i + 1:2}|" + "".join(c.char for c in r) + "|" for i, r in enumerate(self.rows))


def _apply_sgr(parameters, fg, bg, blink):
    numbers = [int(p) if p else 0 for p in re.split("[;:]", parameters)] if parameters else [0]
    i = 0
    while i < len(numbers):
        n = numbers[i]
        if n == 0:
            fg, bg, blink = None, None, False
        elif n == 5:
            blink = True
        elif n == 25:
            blink = False
        elif 30 <= n <= 37 or 90 <= n <= 97:
            fg = n
        elif n == 39:
            fg = None
        elif 40 <= n <= 47:
            bg = n
        elif 100 <= n <= 107:
            bg = n - 60  # not sent by the program; kept apart from 40-47 all the same
        elif n == 49:
            bg = None
        elif n in (38, 48):
            # 38;5;n or 38;2;r;g;b: not sent by the program
            value = ("x", numbers[i + 1 : i + 3 if numbers[i + 1] == 5 else i + 5])
            if n == 38:
                fg = value
            else:
                bg = value
            i += 2 if numbers[i + 1] == 5 else 4
        i += 1
    return fg, bg, blink


class TmuxSession:
    """One program run in a pane of columns x rows."""

    def __init__(self, binary, columns=80, rows=25, command=None, environment=None,
                 wait_for_go=False, escape_time=0, history=0, prompt=None):
        """escape_time: how long tmux holds a lone Esc typed on a terminal
        attached to it, in ms; None leaves tmux's own default (500 ms).
        history: how many lines scrolled off the top the pane keeps.
        prompt: what the shell writes once the program has ended, as an
        interactive shell writes its prompt."""
        self.directory = tempfile.mkdtemp(prefix="bpmdelay-e2e-")
        self.socket = f"bpmdelay-e2e-{os.getpid()}-{next(_counter)}"
        self.columns, self.rows = columns, rows
        self._terminals = []
        configuration = os.path.join(self.directory, "tmux.conf")
        with open(configuration, "w") as f:
            f.write(f"set -g status off\nset -g history-limit {history}\n")
            if escape_time is not None:
                f.write(f"set -g escape-time {escape_time}\n")
        program = command if command is not None else shlex.quote(binary)
        go = "until [ -e go ]; do sleep 0.05; done; " if wait_for_go else ""
        script = (
            f"cd {shlex.quote(self.directory)}; stty -g > before; {go}"
            f"sh -c 'echo $$ > pid; exec {program}'; echo $? > status; "
            + (f"printf %s {shlex.quote(prompt)}; " if prompt is not None else "")
            + "stty -g > after; exec sleep 3600"
        )
        env = dict(os.environ)
        env.pop("TMUX", None)
        env.update({"LANG": "C.UTF-8", "LC_ALL": "", "LC_CTYPE": ""})
        env.update(environment or {})
        self._env = env
        self.tmux("-f", configuration, "new-session", "-d", "-x", str(columns), "-y", str(rows),
                  "-s", "e2e", "sh", "-c", script)

    def tmux(self, *arguments):
        result = subprocess.run(["tmux", "-u", "-L", self.socket, *arguments], env=self._env,
                                capture_output=True, text=True, timeout=20)
        if result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    def close(self):
        for terminal in self._terminals:
            terminal.close()
        try:
            self.tmux("kill-server")
        except (RuntimeError, subprocess.TimeoutExpired):
            pass
        shutil.rmtree(self.directory, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    # --- Keys and signals -------------------------------------------------

    def send(self, *keys):
        """tmux key names (Enter, BSpace, Left, C-c, ...) or plain text."""
        self.tmux("send-keys", "-t", "e2e", *keys)

    def type(self, text):
        """Text as typed, character by character."""
        self.tmux("send-keys", "-t", "e2e", "-l", text)

    def program_pid(self):
        self.wait_for(lambda: os.path.exists(self.file("pid")), "the program's pid")
        with open(self.file("pid")) as f:
            return int(f.read())

    def signal(self, number):
        os.kill(self.program_pid(), number)

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "e2e", "-x", str(columns), "-y", str(rows))
        self.columns, self.rows = columns, rows

    def start(self):
        """Lets a session made with wait_for_go run the program."""
        open(self.file("go"), "w").close()

    def attach_terminal(self):
        """A terminal attached to the session, as a person's would be. Its
        bytes reach the program the way typed keys do, through tmux's reading
        of a terminal and its escape time; send() and type() skip that."""
        terminal = AttachedTerminal(self)
        self._terminals.append(terminal)
        self.wait_for(lambda: self.tmux("list-clients").strip(), "the attached terminal")
        return terminal

    # --- What the terminal shows ------------------------------------------

    def screen(self):
        return Screen(self.tmux("capture-pane", "-p", "-e", "-N", "-t", "e2e"), self.columns)

    def history(self):
        """Every line the pane holds, those scrolled into its history first,
        without their colours and trailing blanks."""
        captured = self.tmux("capture-pane", "-p", "-S", "-", "-t", "e2e")
        return [line.rstrip() for line in captured.split("\n")[:-1]]

    def cursor(self):
        """(visible, row, column), counted from 1."""
        flag, x, y = self.tmux("display", "-p", "-t", "e2e",
                               "#{cursor_flag} #{cursor_x} #{cursor_y}").split()
        return flag == "1", int(y) + 1, int(x) + 1

    def file(self, name):
        return os.path.join(self.directory, name)

    def read(self, name):
        with open(self.file(name)) as f:
            return f.read().strip()

    def exit_status(self):
        # The shell makes the file before stty has written the settings in it.
        self.wait_for(lambda: os.path.getsize(self.file("after")) > 0, "the program's end")
        return int(self.read("status"))

    def wait_for(self, condition, what, timeout=10.0):
        """Polls until condition() is true; fails with the screen if it never is."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                if condition():
                    return
            except (IndexError, ValueError, OSError):
                pass
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}\n{self.screen().dump()}")
            time.sleep(0.02)

    def wait_for_text(self, row, column, text, timeout=10.0):
        self.wait_for(lambda: self.screen().text(row, column, column + len(text) - 1) == text,
                      f"{text!r} at row {row}, column {column}", timeout)

    def wait_for_cursor(self, visible, row, column, timeout=10.0):
        self.wait_for(lambda: self.cursor() == (visible, row, column),
                      f"the cursor {'shown' if visible else 'hidden'} at {row},{column}", timeout)


class AttachedTerminal:
    """A tmux client on a pseudo-terminal of its own, of the session's size."""

    def __init__(self, session):
        self._master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", session.rows, session.columns, 0, 0))
        env = dict(session._env, TERM="xterm")
        self._process = subprocess.Popen(
            ["tmux", "-u", "-L", session.socket, "attach", "-t", "e2e"], env=env,
            stdin=slave, stdout=slave, stderr=slave, start_new_session=True)
        os.close(slave)
        # What tmux draws on this terminal is read and thrown away, so that it
        # never waits for room to write.
        self._drain = threading.Thread(target=self._read_all, daemon=True)
        self._drain.start()

    def _read_all(self):
        try:
            while os.read(self._master, 4096):
                pass
        except OSError:
            pass

    def write(self, data):
        """Bytes as the terminal's keyboard sends them."""
        os.write(self._master, data)

    def close(self):
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._drain.join(timeout=5)
        try:
            os.close(self._master)
        except OSError:
            pass
