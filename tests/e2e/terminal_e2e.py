"""End-to-end tests: the built program in tmux, a real 80x25 terminal.

The binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 terminal_e2e.py TerminalTest.test_name`.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
JOB_SHELL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "job_shell.py")

# Colours as the terminal shows them: the palette's foregrounds as SGR
# 30-37 and 90-97, its backgrounds as 40-47.
LIGHT_RED, YELLOW, LIGHT_GREY, WHITE = 91, 93, 37, 97
BLUE, BLACK = 44, 40

TITLE = "       Gavrendolmiquastenborluxe       "
PROMPT = "Enter songs BPM ? "
QUESTION = "More (Y/n)? "
RESULTS = [
    " 500 ms delay time per 1/4 note",
    " 250 ms delay time per 1/8 note",
    " 125 ms delay time per 1/16 note",
    " 62 ms delay time per 1/32 note",
    " 31 ms delay time per 1/64 note",
]


def finished_form_of_tempo_120():
    """{(row, column): (character, foreground, background)} for every cell
    the finished form fills; every other cell is a blank on black. The
    credit line is checked apart, by its form."""
    cells = {}

    def paint(row, column, text, fg, bg):
        for i, c in enumerate(text):
            cells[(row, column + i)] = (c, fg, bg)

    paint(10, 20, "┌" + "─" * 39 + "┐", LIGHT_RED, BLUE)
    paint(11, 20, "│", LIGHT_RED, BLUE)
    paint(11, 21, TITLE, YELLOW, BLUE)
    paint(11, 60, "│", LIGHT_RED, BLUE)
    paint(12, 20, "│" + " " * 39 + "│", LIGHT_RED, BLUE)
    paint(13, 20, "│", LIGHT_RED, BLUE)
    paint(13, 60, "│", LIGHT_RED, BLUE)
    paint(14, 20, "└" + "─" * 39 + "┘", LIGHT_RED, BLUE)
    paint(16, 20, PROMPT + "120", WHITE, BLACK)
    for i, line in enumerate(RESULTS):
        paint(18 + i, 19, line, WHITE, BLACK)
    paint(24, 20, QUESTION, YELLOW, BLACK)
    return cells


@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class TerminalTest(unittest.TestCase):
    def session(self, **options):
        session = TmuxSession(BINARY, **options)
        self.addCleanup(session.close)
        return session

    def directory(self):
        directory = tempfile.mkdtemp(prefix="bpmdelay-e2e-script-")
        self.addCleanup(shutil.rmtree, directory, True)
        return directory

    def at_tempo_prompt(self, **options):
        session = self.session(**options)
        session.wait_for_text(16, 20, PROMPT.rstrip())
        session.wait_for_cursor(True, 16, 38)
        return session

    def expect_form(self, screen, form):
        for row in range(1, 26):
            for column in range(1, 81):
                cell = screen.cell(row, column)
                where = f"row {row}, column {column}"
                if row == 13 and 21 <= column <= 59:
                    continue  # the credit line, below
                if (row, column) in form:
                    char, fg, bg = form[(row, column)]
                    self.assertEqual(cell.char, char, where)
                    self.assertEqual(cell.bg, bg, where)
                    if char != " ":
                        self.assertEqual(cell.fg, fg, where)
                else:
                    self.assertEqual(cell.char, " ", where)
                    self.assertEqual(cell.bg, BLACK, where)
        credit = screen.text(13, 21, 59)
        self.assertEqual(len(credit), 39)
        self.assertTrue(credit.startswith(" ") and credit.endswith(" "), credit)
        self.assertTrue(credit.strip(), "the credit line has text")
        for column in range(21, 60):
            cell = screen.cell(13, column)
            self.assertEqual(cell.bg, BLUE, f"credit column {column}")
            if cell.char != " ":
                self.assertEqual(cell.fg, LIGHT_GREY, f"credit column {column}")

    def test_finished_screen_of_tempo_120_and_the_answer_n(self):
        session = self.at_tempo_prompt()
        session.type("120")
        session.send("Enter")
        session.wait_for_text(24, 20, QUESTION.rstrip())
        session.wait_for_cursor(True, 24, 32)
        form = finished_form_of_tempo_120()
        self.expect_form(session.screen(), form)

        session.send("N", "Enter")
        self.assertEqual(session.exit_status(), 0)
        # The form stays, the answer after the question, the cursor visible
        # on the row below, and the terminal settings as they were.
        form[(24, 32)] = ("N", YELLOW, BLACK)
        self.expect_form(session.screen(), form)
        self.assertEqual(session.cursor(), (True, 25, 1))
        self.assertEqual(session.read("before"), session.read("after"))

    def test_the_cursor_is_hidden_while_the_results_are_drawn(self):
        session = self.session(wait_for_go=True)
        output = session.file("output")
        session.tmux("pipe-pane", "-O", "-t", "e2e", f"cat > {output}")
        session.start()
        session.wait_for_cursor(True, 16, 38)
        start = os.path.getsize(output)
        session.type("120")
        session.send("Enter")
        session.wait_for_cursor(True, 24, 32)
        session.wait_for(lambda: os.path.getsize(output) > start, "the output")
        with open(output, "rb") as f:
            f.seek(start)
            drawn = f.read()
        results = drawn.index(b"500")
        self.assertIn(b"\x1b[?25l", drawn[:results])
        self.assertIn(b"\x1b[?25h", drawn[results:])
        self.assertNotIn(b"\x1b[?25h", drawn[drawn.index(b"\x1b[?25l"):results])

    def test_editing_keys_and_ctrl_c_typed_as_a_character(self):
        # Ctrl+C is the break unless stty gives the interrupt to another key.
        session = self.at_tempo_prompt(command=f'sh -c "stty intr ^X; exec {BINARY}"')
        session.type("98")
        session.wait_for_text(16, 38, "98")
        session.send("BSpace")
        session.wait_for_cursor(True, 16, 39)
        self.assertEqual(session.screen().text(16, 38, 40), "9  ")
        session.send("Left")
        session.wait_for_cursor(True, 16, 38)
        self.assertEqual(session.screen().text(16, 38, 40), "   ")
        session.type("77")
        session.wait_for_text(16, 38, "77")
        session.send("Escape")
        session.wait_for_cursor(True, 16, 38)
        self.assertEqual(session.screen().text(16, 38, 40), "   ")
        # An arrow key other than Left is typed as a character 0, a blank;
        # Ctrl+C is the character 3 with its glyph, and the program goes on.
        session.type("1")
        session.wait_for_text(16, 38, "1")
        session.send("Up")
        session.wait_for_cursor(True, 16, 40)
        session.send("C-c")
        session.wait_for_text(16, 38, "1 \u2665")
        session.wait_for_cursor(True, 16, 41)
        session.send("BSpace", "BSpace")
        session.wait_for_cursor(True, 16, 39)
        session.type("20")
        session.send("Enter")
        session.wait_for_text(18, 19, RESULTS[0])

    def test_a_rejected_tempo_leaves_its_typing_and_the_error_visible(self):
        # The form is drawn again without a clear: the new typing covers the
        # old from the prompt on, and the results cover the error's start.
        session = self.at_tempo_prompt()
        session.type("99999")
        session.send("Enter")
        session.wait_for_text(18, 20, "Error: BPM must be between 1 and 32764")
        session.wait_for_cursor(True, 16, 38)
        session.type("120")
        session.send("Enter")
        session.wait_for_text(24, 20, QUESTION.rstrip())
        screen = session.screen()
        self.assertEqual(screen.text(16, 20, 42), PROMPT + "12099")
        self.assertEqual(screen.text(18, 19, 57), RESULTS[0] + "nd 32764")
        self.assertEqual(screen.cell(18, 52).fg, LIGHT_RED)

    def test_signal_and_flow_control_keys_and_characters_of_the_code_page(self):
        session = self.at_tempo_prompt()
        # Ctrl+S, Ctrl+Q, Ctrl+Z and Ctrl+\ reach the program as bytes 19,
        # 17, 26 and 28; e acute and the light shade as their code page bytes.
        session.send("C-s", "C-q", "C-z", "C-\\")
        session.type("é░")
        session.wait_for_text(16, 38, "‼◄→∟é░")
        session.send("Escape")
        session.wait_for_text(16, 38, " " * 6)
        session.wait_for_cursor(True, 16, 38)

    def test_lf_is_enter_as_the_keypad_sends_it_under_tmux_and_as_ctrl_j(self):
        # tmux sends keypad Enter as LF outside the keypad's application mode.
        for key in ("KPEnter", "C-j"):
            with self.subTest(key=key):
                session = self.at_tempo_prompt()
                session.type("120")
                session.send(key)
                session.wait_for_text(18, 19, RESULTS[0])
                session.wait_for_cursor(True, 24, 32)
                self.assertEqual(session.screen().text(16, 20, 41), PROMPT + "120 ")
                session.send("N", key)
                self.assertEqual(session.exit_status(), 0)
                self.assertEqual(session.screen().text(24, 20, 32), QUESTION + "N")
                session.close()

    def test_alpha_is_typed_whichever_keyboard_services_are_chosen(self):
        # Only the grey cursor keys carry character E0h beside a scan code;
        # alpha typed as a character is its code page byte E0h all the same.
        for setting in ({}, {"101KEY": "Y"}, {"101KEY": "N"}):
            with self.subTest(setting=setting):
                session = self.at_tempo_prompt(environment=setting)
                session.type("α1")
                session.wait_for_text(16, 38, "α1")
                session.wait_for_cursor(True, 16, 40)
                session.close()

    def test_sigint_at_the_tempo_prompt_ends_at_once_without_a_message(self):
        session = self.at_tempo_prompt()
        session.type("12")
        session.wait_for_text(16, 38, "12")
        before = session.screen().dump()
        session.signal(signal.SIGINT)
        self.assertEqual(session.exit_status(), 0)
        self.assertEqual(session.screen().dump(), before)
        self.assertTrue(session.cursor()[0], "the cursor is shown again")
        self.assertEqual(session.read("before"), session.read("after"))

    def test_every_ending_leaves_the_prompt_on_a_blank_row_below_the_form(self):
        # The shell writes its prompt at the cursor: column 1 of a blank row
        # below everything the form shows, on 24 rows as on 25, where at the
        # question the bottom row is taken and the form scrolls up one. The
        # terminal's interrupt key, Ctrl+C unless stty sets another, is the
        # break. A shell's word on a signal ("Terminated") takes a row first.
        stty = f'sh -c "stty intr ^X; stty -g > found; exec {BINARY}"'
        endings = (  # (what, where, how, exit status, command)
            ("Ctrl+C", "prompt", ["C-c"], 0, None),
            ("Ctrl+C", "question", ["C-c"], 0, None),
            ("Ctrl+X after stty intr ^X", "question", ["C-x"], 0, stty),
            ("SIGINT", "prompt", signal.SIGINT, 0, None),
            ("SIGTERM", "question", signal.SIGTERM, 143, None),
            ("SIGHUP", "question", signal.SIGHUP, 129, None),
            ("the answer N", "answer", ["Enter"], 0, None),
        )
        for rows in (24, 25):
            for what, where, how, status, command in endings:
                with self.subTest(rows=rows, ending=what, at=where):
                    session = self.at_tempo_prompt(rows=rows, command=command, prompt="$ ")
                    session.type("12")
                    session.wait_for_text(16, 38, "12")
                    if where != "prompt":
                        session.type("0")
                        session.send("Enter")
                        session.wait_for_cursor(True, 24, 32)
                    if where == "answer":
                        session.type("N")
                        session.wait_for_text(24, 32, "N")
                    form = [session.screen().text(row).rstrip() for row in range(1, rows + 1)]
                    while not form[-1]:
                        form.pop()
                    if isinstance(how, list):
                        session.send(*how)
                    else:
                        session.signal(how)
                    self.assertEqual(session.exit_status(), status)
                    self.assertEqual(session.read("found" if command else "before"),
                                     session.read("after"))
                    shown = [session.screen().text(row).rstrip() for row in range(1, rows + 1)]
                    # The form's rows in their places, or scrolled up together.
                    scrolled = next(n for n in range(rows) if shown[:len(form) - n] == form[n:])
                    below = shown[len(form) - scrolled:]
                    word = below[0] in ("Terminated", "Hangup")
                    if word:
                        below.pop(0)
                    self.assertEqual(below, ["$"] + [""] * (len(below) - 1), "\n".join(shown))
                    self.assertEqual(session.cursor(), (True, rows - len(below) + 1, 3))
                    # Scrolled only to make room for the rows below the form.
                    self.assertEqual(scrolled, max(0, len(form) + word + 1 - rows))
                    session.close()

    def test_what_the_screen_held_before_the_form_stays_in_the_history(self):
        # Before its first clear the form scrolls what the screen shows into
        # the terminal's history: the command line and all 60 lines are there
        # to scroll back to, and the form follows them.
        script = os.path.join(self.directory(), "seq.sh")
        with open(script, "w") as f:
            f.write(f"echo '$ seq 1 60; bpmdelay'; seq 1 60; exec {BINARY}\n")
        session = self.at_tempo_prompt(command=f"sh {script}", history=1000)
        session.type("120")
        session.send("Enter")
        session.wait_for_cursor(True, 24, 32)
        session.send("n", "Enter")
        self.assertEqual(session.exit_status(), 0)
        lines = session.history()
        self.assertEqual(lines[:61], ["$ seq 1 60; bpmdelay"] + [str(n) for n in range(1, 61)])
        self.assertEqual(lines[61:], [session.screen().text(row).rstrip() for row in range(1, 26)])

    def test_ending_signals_hand_the_terminal_back_and_end_by_the_signal(self):
        # Every kind whose default ends a program: requests, timers, limits,
        # faults and the real-time signals (SIGPWR and SIGSTKFLT are Linux's).
        names = ("SIGTERM", "SIGHUP", "SIGQUIT", "SIGSEGV", "SIGABRT", "SIGUSR1", "SIGUSR2",
                 "SIGALRM", "SIGVTALRM", "SIGPROF", "SIGXCPU", "SIGXFSZ", "SIGSYS", "SIGTRAP",
                 "SIGPWR", "SIGSTKFLT", "SIGPIPE", "SIGIO", "SIGRTMIN", "SIGRTMAX")
        for number in (getattr(signal, name) for name in names if hasattr(signal, name)):
            with self.subTest(signal=signal.Signals(number).name):
                session = self.at_tempo_prompt()
                session.signal(number)
                self.assertEqual(session.exit_status(), 128 + number)
                self.assertTrue(session.cursor()[0], "the cursor is shown again")
                self.assertEqual(session.read("before"), session.read("after"))
                session.close()

    def test_a_stop_hands_the_terminal_back_and_a_continue_redraws(self):
        # Run as a shell with job control runs a job, where a stop stops.
        session = self.at_tempo_prompt(
            command=f"{sys.executable} {JOB_SHELL} --pid-file=pid {BINARY}")
        session.type("12")
        session.wait_for_text(16, 38, "12")
        session.signal(signal.SIGTSTP)
        session.wait_for_cursor(True, 25, 1)
        session.signal(signal.SIGCONT)
        session.wait_for_cursor(True, 16, 40)
        session.type("0")
        session.send("Enter")
        session.wait_for_text(18, 19, RESULTS[0])

    def test_a_locale_that_is_not_utf8_shows_ascii_stand_ins(self):
        session = self.at_tempo_prompt(environment={"LANG": "C"})
        self.assertEqual(session.screen().text(10, 20, 60), "+" + "-" * 39 + "+")
        self.assertEqual(session.screen().text(12, 20, 60), "|" + " " * 39 + "|")

    def test_a_resize_redraws_what_fits_and_all_of_it_again(self):
        session = self.at_tempo_prompt()
        session.type("12")
        session.wait_for_text(16, 38, "12")
        whole = session.screen().dump()

        session.resize(50, 20)
        session.wait_for_text(10, 20, "┌" + "─" * 30)
        session.wait_for_text(16, 20, PROMPT + "12")
        session.wait_for_cursor(True, 16, 40)

        session.resize(80, 25)
        session.wait_for(lambda: session.screen().dump() == whole, "the whole screen again")
        session.wait_for_cursor(True, 16, 40)
        session.type("0")
        session.send("Enter")
        session.wait_for_text(18, 19, RESULTS[0])

    def test_standard_output_not_a_terminal_gets_the_tempos_typed_a_line_each(self):
        # bpmdelay > out.txt: the form cannot show there, so the line mode
        # prompts on the terminal and the answers go to the file.
        session = self.session(command=f"{BINARY} > out")
        session.wait_for_text(2, 1, "BPM? ")
        self.assertEqual(session.screen().text(1).rstrip(),
                         "bpmdelay: type a tempo and press Enter, one a line; Ctrl+D ends")
        session.type("120")
        session.send("Enter")
        session.wait_for_text(3, 1, "BPM? ")
        session.send("C-d")
        self.assertEqual(session.exit_status(), 0)
        self.assertEqual(session.read("before"), session.read("after"))
        self.assertEqual(session.read("out").split("\n")[:2],
                         ["120 BPM", " 500 ms delay time per 1/4 note"])

    def test_standard_input_not_a_terminal_reads_tempos_from_it(self):
        # Without arguments a pipe on standard input gives one tempo a line;
        # an empty one gives nothing at all.
        session = self.session(command=f"true | {BINARY}")
        self.assertEqual(session.exit_status(), 0)
        self.assertEqual(session.read("before"), session.read("after"))

        outside = subprocess.run([BINARY], stdin=subprocess.DEVNULL, capture_output=True,
                                 timeout=10)
        self.assertEqual((outside.returncode, outside.stdout, outside.stderr), (0, b"", b""))

    def test_a_terminal_smaller_than_80_by_24_is_refused(self):
        session = self.session(columns=70, rows=24)
        self.assertEqual(session.exit_status(), 1)
        self.assertIn("the terminal has 70 columns and 24 rows", session.screen().dump())
        self.assertEqual(session.read("before"), session.read("after"))

    def test_esc_and_a_quick_key_through_tmux_with_its_escape_time(self):
        # tmux holds a lone Esc typed on its terminal for its escape time and
        # sends it together with the next key: the Esc still erases the line.
        session = self.at_tempo_prompt(escape_time=None)
        terminal = session.attach_terminal()
        terminal.write(b"123")
        session.wait_for_text(16, 38, "123")
        terminal.write(b"\x1b")
        time.sleep(0.05)  # a quick key, well within the 500 ms
        terminal.write(b"90")
        session.wait_for_text(16, 38, "90 ")
        terminal.write(b"\r")
        session.wait_for_text(18, 19, " 667 ms delay time per 1/4 note")
        self.assertEqual(session.screen().text(16, 20, 40), PROMPT + "90 ")

    def test_a_cursor_report_that_comes_late_types_nothing(self):
        # Over a slow link the answer to the start-up question arrives after
        # the program stopped waiting for it; it looks like F3.
        slow_answers = os.path.join(os.path.dirname(os.path.abspath(__file__)), "slow_answers.py")
        session = self.at_tempo_prompt(command=f"{sys.executable} {slow_answers} 1 {BINARY}")
        session.wait_for(lambda: os.path.exists(session.file("answered")), "the late answer")
        session.type("120")
        session.send("Enter")
        session.wait_for_text(18, 19, RESULTS[0])
        self.assertEqual(session.screen().text(16, 20, 40), PROMPT + "120")

    def test_a_tempo_and_enter_typed_before_the_program_started(self):
        # Typed while the terminal still had its own settings, Enter waits in
        # the input as LF.
        session = self.session(wait_for_go=True)
        session.type("120")
        session.send("Enter")
        session.start()
        session.wait_for_text(24, 20, QUESTION.rstrip())
        self.assertEqual(session.screen().text(16, 20, 40), PROMPT + "120")
        self.assertEqual(session.screen().text(18, 19, 49), RESULTS[0])

    def test_a_signal_ignored_by_whoever_started_the_program_stays_ignored(self):
        # As nohup does for SIGHUP; the program goes on to the end as usual.
        for name in ("HUP", "USR1"):
            with self.subTest(signal=name):
                session = self.at_tempo_prompt(
                    command=f'sh -c "trap \\"\\" {name}; exec {BINARY}"')
                session.signal(getattr(signal, "SIG" + name))
                session.type("120")
                session.send("Enter")
                session.wait_for_text(24, 20, QUESTION.rstrip())
                session.send("N", "Enter")
                self.assertEqual(session.exit_status(), 0)
                self.assertEqual(session.read("before"), session.read("after"))
                session.close()

    def test_a_terminal_type_without_cursor_movement_is_refused_untouched(self):
        for name, command in (("dumb", f"env TERM=dumb {BINARY}"),
                              ("not set", f"env -u TERM {BINARY}")):
            with self.subTest(TERM=name):
                session = self.session(command=command, wait_for_go=True)
                output = session.file("output")
                session.tmux("pipe-pane", "-O", "-t", "e2e", f"cat > {output}")
                session.start()
                self.assertEqual(session.exit_status(), 1)
                self.assertEqual(session.read("before"), session.read("after"))
                # Nothing reaches the terminal but the message on standard error.
                message = (f"bpmdelay: TERM is {name}; the screen needs cursor movement and colours"
                           " (name a terminal type, as in TERM=xterm bpmdelay)")
                written = (message + "\r\n").encode()
                session.wait_for(lambda: os.path.getsize(output) >= len(written), "the message")
                with open(output, "rb") as f:
                    self.assertEqual(f.read(), written)
                screen = session.screen()
                # The message wraps onto the second row.
                self.assertEqual(screen.text(1) + screen.text(2).rstrip(), message)
                for row in range(3, 26):
                    self.assertEqual(screen.text(row).strip(), "", f"row {row}")
                session.close()

    def test_tempos_as_arguments_and_from_a_pipe_need_no_terminal_type(self):
        environment = dict(os.environ, TERM="dumb")
        for arguments, given in (([BINARY, "120"], b""), ([BINARY], b"120\n")):
            with self.subTest(arguments=arguments[1:]):
                run = subprocess.run(arguments, input=given, env=environment,
                                     capture_output=True, timeout=10)
                self.assertEqual((run.returncode, run.stderr), (0, b""))
                self.assertEqual(run.stdout.decode().splitlines()[:2],
                                 ["120 BPM", RESULTS[0]])


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
