"""End-to-end tests of the tap mode: the built program on a pseudo-terminal
that is its controlling terminal, run as a job of a shell with job control,
the taps sent at chosen moments.

The binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 tap_e2e.py TapModeTest.test_name`.
"""

import json
import os
import random
import re
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tap_pty import ERASED, TapProgram  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
INSTRUCTION = b"Tap any key in time (Space); Enter: answer, Esc: start over, q: quit"
# Every control the block may send: the question where the cursor is, CR,
# LF, erase in line and in display, cursor up, the cursor hidden and shown;
# CAN only when a signal ends it.
# The start of a whole drawing: the cursor hidden, the first line erased.
DRAWN_WHOLE = b"\x1b[?25l\r\x1b[K"
CONTROLS = re.compile(rb"\x1b\[6n|\x1b\[[0-9]*[AKJ]|\x1b\[\?25[lh]|[\r\n]|\x18")


def command_line(*arguments):
    """What `bpmdelay ARGUMENTS` writes to standard output."""
    result = subprocess.run([BINARY, *arguments], capture_output=True, timeout=30, check=True)
    return result.stdout


class TapModeTest(unittest.TestCase):
    def start(self, *arguments, **options):
        # As a shell with job control runs it, where Ctrl+Z stops it.
        program = TapProgram(BINARY, arguments, job_control=True, **options)
        self.addCleanup(program.close)
        program.wait_for_text(b"tap to start")
        return program

    def assert_handed_back(self, program, status):
        """Ended with that status, the block erased, the settings as found."""
        self.assertEqual(program.status(), status)
        program.wait_for_end(ERASED)
        self.assertEqual(program.settings(), program.settings_before)

    def assert_plain(self, drawn):
        """Nothing but printable ASCII and the block's few controls."""
        rest = CONTROLS.sub(b"", drawn)
        self.assertTrue(all(0x20 <= b < 0x7F for b in rest), rest)

    # --- The tempo ----------------------------------------------------------

    def test_nine_taps_500_ms_apart_show_120(self):
        # 0.2 BPM is 7 ms over the eight intervals: a busy machine may send a
        # tap or let the program read it that late, so a run that misses is
        # made again, and only the third miss fails.
        for _ in range(3):
            program = self.start()
            program.tap_at([i * 0.5 for i in range(9)])
            tempo = program.wait_for_taps(9)
            self.assertRegex(tempo, r"^\d+\.\d$", "one decimal by default")
            program.send(b"q")
            self.assert_handed_back(program, 1)
            if abs(float(tempo) - 120.0) <= 0.2:
                break
        self.assertAlmostEqual(float(tempo), 120.0, delta=0.2)

    def test_jittered_taps_around_125_bpm(self):
        jitter = random.Random(125)
        moments = [0.015 + i * 0.48 + jitter.uniform(-0.015, 0.015) for i in range(17)]
        program = self.start("--format=json", stdout="pipe")
        program.tap_at(moments)
        program.wait_for_taps(17)
        time.sleep(0.3)
        shown, taps = program.last_status()
        self.assertEqual(taps, 17, "the whole count")
        self.assertAlmostEqual(float(shown), 125.0, delta=1.5)
        program.send(b"\r")
        self.assertEqual(program.status(), 0)
        self.assertEqual(json.loads(program.stdout())["tempo"], float(shown))

    def test_a_pause_longer_than_the_reset_starts_a_new_count(self):
        program = self.start()
        program.tap_at([0, 0.5, 1.0])
        program.wait_for_taps(3)
        mark = program.mark()
        time.sleep(3.0)
        program.tap_at([0])
        program.wait_for_text(b"1 tap, keep tapping", since=mark)
        program.tap_at([0.6])
        self.assertAlmostEqual(float(program.wait_for_taps(2, since=mark)), 100.0, delta=2)

    def test_a_pause_within_a_longer_reset_does_not(self):
        program = self.start("--reset=5", "--window=2")
        program.tap_at([0, 0.5, 1.0])
        program.wait_for_taps(3)
        time.sleep(2.5)
        mark = program.mark()
        program.tap_at([0])
        # The two latest beats, 500 ms and 2.5 s: 40 BPM.
        self.assertAlmostEqual(float(program.wait_for_taps(3, since=mark)), 40.0, delta=1.5)

    def test_every_tap_changes_what_is_shown(self):
        # Steady taps past the window: the tempo and the delays stay, the
        # count goes on, so no tap is silent.
        program = self.start("--window=8")
        seen = []
        for tap in range(1, 15):
            mark = program.mark()
            program.send(b" ")
            if tap == 1:
                program.wait_for_text(b"1 tap, keep tapping", since=mark)
            else:
                program.wait_for(lambda out, m=mark, t=tap: (
                    (c := program.last_count(m)) and c[3] == t), f"count of {tap} taps")
                seen.append(program.last_count(mark))
            time.sleep(0.25)
        self.assertEqual([count for *_, count in seen], list(range(2, 15)))
        self.assertEqual([taps for _, _, taps, _ in seen], [*range(2, 10), *[9] * 5])
        self.assertEqual(seen[0][1], "", "no spread from two taps")
        self.assertTrue(all(spread for _, spread, _, _ in seen[1:]), "a spread from the third")

    def test_the_pause_is_said_when_the_reset_has_passed_and_enter_still_answers(self):
        program = self.start(stdout="pipe")
        sent = program.tap_at([0, 0.5, 1.0])
        last_tap = time.monotonic()
        program.wait_for_taps(3)
        shown, _ = program.last_status()
        program.wait_for_text(b"paused: the next tap starts a new count")
        # Said by a deadline on the wait, not before the 2 s have passed.
        self.assertGreaterEqual(time.monotonic() - last_tap, 2.0 - (sent[2] - 1.0))
        program.send(b"\r")
        self.assert_handed_back(program, 0)
        self.assertEqual(program.stdout(), command_line(shown))

    def test_a_stop_and_fg_between_taps_keep_the_true_tempo(self):
        # Taps to 2 s, Ctrl+Z at 2.1 s, fg at 3 s, taps from 3.5 s: the
        # 1.5 s from the last tap before the stop to the first after it is
        # no interval.
        for _ in range(3):
            program = self.start()
            program.tap_at([i * 0.5 for i in range(5)])
            program.wait_for_taps(5)
            time.sleep(0.1)
            program.send(b"\x1a")
            program.wait_stopped()
            time.sleep(0.9)
            mark = program.mark()
            os.kill(program.process.pid, signal.SIGCONT)
            program.wait_for_text(b"paused: the next tap starts a new count", since=mark)
            program.tap_at([0.5 + i * 0.5 for i in range(5)])
            tempo = program.wait_for_taps(5, since=mark)
            self.assertEqual(program.last_count(mark)[3], 5, "a count of its own")
            program.send(b"q")
            self.assert_handed_back(program, 1)
            if abs(float(tempo) - 120.0) <= 0.3:
                break
        self.assertAlmostEqual(float(tempo), 120.0, delta=0.3)

    def test_a_change_of_tempo_starts_a_new_count(self):
        program = self.start()
        program.tap_at([i * 0.5 for i in range(9)] + [4.0 + i * 0.667 for i in range(1, 4)])
        # 120, then 90 BPM: the fourth tap at the new tempo shows it alone.
        program.wait_for(lambda out: (c := program.last_count()) and c[3] == 4, "a new count")
        self.assertAlmostEqual(float(program.last_status()[0]), 90.0, delta=2)

    def test_a_slow_tempo_can_be_tapped_with_the_defaults(self):
        program = self.start()
        program.tap_at([0, 3.0, 6.0])
        self.assertAlmostEqual(float(program.wait_for_taps(3)), 20.0, delta=0.2)

    def test_esc_and_backspace_start_over(self):
        for key in (b"\x1b", b"\x7f"):
            with self.subTest(key=key):
                program = self.start()
                program.tap_at([0, 0.5, 1.0])
                program.wait_for_taps(3)
                mark = program.mark()
                program.send(key)
                program.wait_for_text(b"tap to start", since=mark)
                program.tap_at([0, 0.6])
                self.assertAlmostEqual(float(program.wait_for_taps(2, since=mark)), 100.0, delta=2)

    def test_an_arrow_key_is_one_tap(self):
        program = self.start()
        program.tap_at([i * 0.5 for i in range(5)], keys=(b"\x1b[A", b" ", b"\x1bOB"))
        self.assertAlmostEqual(float(program.wait_for_taps(5)), 120.0, delta=0.5)

    def test_a_key_of_many_bytes_is_one_tap_in_either_locale(self):
        # e acute, an emoji, a character cut off after two of its three
        # bytes (decided after the wait for a lone Esc), Space.
        keys = (b"\xc3\xa9", b"\xf0\x9f\x8e\xb5", b"\xe2\x82", b" ")
        for locale in ("C", "C.UTF-8"):
            with self.subTest(locale=locale):
                program = self.start(environment={"LC_ALL": locale})
                program.tap_at([i * 0.5 for i in range(8)], keys=keys)
                self.assertAlmostEqual(float(program.wait_for_taps(8)), 120.0, delta=1.0)
                time.sleep(0.3)
                self.assertEqual(program.last_count()[3], 8, "no tap counted twice")

    def test_the_tempo_places_are_those_asked_for(self):
        for places, pattern in (("0", r"^\d+$"), ("3", r"^\d+\.\d{3}$")):
            with self.subTest(places=places):
                program = self.start(f"--tempo-places={places}")
                program.tap_at([0, 0.5, 1.0])
                self.assertRegex(program.wait_for_taps(3), pattern)

    # --- Enter ---------------------------------------------------------------

    def test_enter_writes_what_the_command_line_writes_for_the_shown_tempo(self):
        for options in ([], ["--format=json"], ["--notes=all", "--hz", "--format=csv"]):
            with self.subTest(options=options):
                program = self.start(*options, "--tempo-places=2", stdout="pipe")
                program.tap_at([i * 0.43 for i in range(5)])
                shown = program.wait_for_taps(5)
                program.send(b"\r")
                self.assert_handed_back(program, 0)
                written = program.stdout()
                self.assertEqual(written, command_line(*options, shown))
                if "--format=json" in options:
                    self.assertEqual(written.count(b"\n"), 1)
                    self.assertEqual(json.loads(written)["tempo"], float(shown))

    def test_enter_on_the_terminal_puts_the_answer_where_the_block_was(self):
        program = self.start()
        program.tap_at([0, 0.5, 1.0])
        shown = program.wait_for_taps(3)
        program.send(b"\r")
        self.assertEqual(program.status(), 0)
        answer = command_line(shown).replace(b"\n", b"\r\n")
        drawn = program.wait_for_end(answer)
        self.assertEqual(drawn[drawn.rindex(ERASED) + len(ERASED):], answer)
        self.assertEqual(program.settings(), program.settings_before)

    def test_with_standard_output_a_pipe_only_the_answer_goes_there(self):
        # As in t=$(bpmdelay --tap --format=json), standard input elsewhere too.
        program = self.start("--format=json", stdout="pipe", stdin="null")
        program.tap_at([0, 0.5, 1.0])
        shown = program.wait_for_taps(3)
        drawn = program.output()
        self.assertIn(INSTRUCTION, drawn)
        self.assertIn(b" ms delay time per 1/4 note", drawn, "the block is the text format")
        program.send(b"\r")
        self.assertEqual(program.status(), 0)
        self.assertEqual(program.stdout(), command_line("--format=json", shown))

    def test_enter_without_a_tempo_in_range_gives_no_answer(self):
        program = self.start(stdout="pipe")
        program.send(b"\r")
        program.wait_for_text(b"tap to start - Enter needs two taps")
        mark = program.mark()
        program.tap_at([0])
        program.wait_for_text(b"1 tap, keep tapping", since=mark)
        program.send(b"\r")
        program.wait_for_text(b"1 tap, keep tapping - Enter needs two taps", since=mark)
        # Two taps read at once came at the same moment: no tempo at all.
        program.send(b"\x1b")
        program.wait_for_text(b"tap to start", since=mark)
        mark = program.mark()
        program.send(b"  ")
        program.wait_for_text(b"out of range (1 to 32764 BPM) from 2 taps", since=mark)
        program.send(b"\r")
        program.wait_for_text(b"Enter needs a tempo in range", since=mark)
        self.assertIsNone(program.process.poll(), "still running")
        program.send(b"q")
        self.assert_handed_back(program, 1)
        self.assertEqual(program.stdout(), b"")

    # --- Leaving -------------------------------------------------------------

    def test_q_ctrl_d_and_ctrl_c_leave_the_terminal_as_it_was(self):
        for key, status in ((b"q", 1), (b"\x04", 1), (b"\x03", 130)):
            with self.subTest(key=key):
                program = self.start(stdout="pipe")
                program.tap_at([0, 0.5])
                program.wait_for_taps(2)
                program.send(key)
                self.assert_handed_back(program, status)
                self.assertEqual(program.stdout(), b"")

    def test_sigterm_and_sighup_hand_the_terminal_back_and_end_by_the_signal(self):
        for number in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name):
                program = self.start(stdout="pipe")
                program.tap_at([0, 0.5])
                program.wait_for_taps(2)
                os.kill(program.process.pid, number)
                self.assertEqual(program.status(), -number)
                program.wait_for_end(b"\x18" + ERASED)
                self.assertEqual(program.settings(), program.settings_before)
                self.assertEqual(program.stdout(), b"")

    def test_ctrl_z_hands_the_terminal_back_and_a_continue_takes_it_again(self):
        program = self.start()
        program.tap_at([0, 0.5])
        program.wait_for_taps(2)
        program.send(b"\x1a")
        program.wait_stopped()
        program.wait_for_end(b"\x18" + ERASED)
        self.assertEqual(program.settings(), program.settings_before)
        mark = program.mark()
        os.kill(program.process.pid, signal.SIGCONT)
        # Drawn again whole, the count kept.
        program.wait_for_text(DRAWN_WHOLE + INSTRUCTION, since=mark)
        program.wait_for_taps(2, since=mark)
        self.assertNotEqual(program.settings(), program.settings_before, "raw again")
        program.send(b"q")
        self.assert_handed_back(program, 1)

    def test_without_a_controlling_terminal_one_line_on_stderr_and_status_2(self):
        result = subprocess.run([BINARY, "--tap"], stdin=subprocess.DEVNULL, capture_output=True,
                                start_new_session=True, timeout=30)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertRegex(result.stderr, rb"^bpmdelay: --tap needs a terminal: "
                                        rb"cannot open /dev/tty: [^\n]+\n$")

    # --- The block on the terminal -------------------------------------------

    def test_a_resize_redraws_the_block_at_the_new_width(self):
        program = self.start()
        program.tap_at([0, 0.5])
        program.wait_for_taps(2)
        for columns, instruction, first_delay in (
                (40, b"Tap; Enter: answer, Esc: again, q: quit", rb" \d{3} ms delay time per 1/4 note"),
                (20, b"Tap; Enter, Esc, q", rb" \d{3} ms delay time "),
                (12, b"Tap; Enter,", rb" \d{3} ms del")):
            with self.subTest(columns=columns):
                mark = program.mark()
                program.resize(columns, 24)
                # Drawn whole again, every line within the width.
                program.wait_for_text(b"\x1b[6A", since=mark)
                redraw = program.output(mark)
                self.assertTrue(redraw.startswith(DRAWN_WHOLE + instruction + b"\r"), redraw)
                self.assertRegex(redraw, rb"\n\x1b\[K" + first_delay + rb"\r")
                lines = re.split(rb"[\r\n]+", CONTROLS.sub(b"\n", redraw))
                self.assertTrue(all(len(line) < columns for line in lines), lines)

    def test_the_block_is_drawn_in_place_below_the_scrollback(self):
        program = self.start()
        program.tap_at([i * 0.5 for i in range(4)])
        program.wait_for_taps(4)
        drawn = program.output()
        self.assert_plain(drawn)
        self.assertNotIn(b"\x1b[?1049", drawn, "no alternate screen")
        self.assertNotIn(b"\x1b[2J", drawn, "no clearing of the screen")
        self.assertEqual(drawn.count(INSTRUCTION), 1, "the instruction is drawn once")

    def test_on_a_terminal_that_does_not_say_where_its_cursor_is_the_block_begins_below(self):
        # The pseudo-terminal here never answers the question: the text
        # before the block may stand on the cursor's line, and is kept.
        program = TapProgram("/bin/sh", ("-c", f"printf 'Tempo? '; exec {BINARY} --tap"), tap=False,
                             job_control=True)
        self.addCleanup(program.close)
        program.wait_for_text(b"tap to start")
        drawn = program.output()
        self.assertTrue(drawn.startswith(b"Tempo? \x1b[6n"), drawn)
        self.assertIn(b"\n", drawn[:drawn.index(b"\x1b[K")], "a new line before any erasing")
        program.send(b"q")
        self.assert_handed_back(program, 1)

    def test_a_terminal_that_moves_no_cursor_gets_a_plain_line_per_tap(self):
        # TERM unset, empty or dumb: an editor's shell buffer, a log.
        for term in (None, "", "dumb"):
            with self.subTest(term=term):
                program = self.start(environment={"TERM": term})
                program.tap_at([0, 0.5, 1.0])
                shown = program.wait_for_taps(3)
                program.send(b"\r")
                self.assertEqual(program.status(), 0)
                answer = command_line(shown).replace(b"\n", b"\r\n")
                drawn = program.wait_for_end(answer)
                self.assertNotIn(b"\x1b", drawn, "no escape sequence")
                lines = drawn.split(b"\r\n")
                self.assertNotIn(b"\r", b"".join(lines), "no CR but before LF")
                self.assertEqual(lines[:3], [INSTRUCTION, b"tap to start", b"1 tap, keep tapping"])
                self.assertRegex(lines[3], rb"^\d+\.\d BPM from 2 taps$")
                self.assertRegex(lines[4], b"^" + re.escape(shown.encode()) +
                                 rb" \+/- \d+\.\d BPM from 3 taps$")
                self.assertEqual(b"\r\n".join(lines[5:]), answer)
                self.assertEqual(program.settings(), program.settings_before)

    def test_typed_bytes_never_reach_the_terminal_whatever_the_locale(self):
        typed = (b"\xe9", b"\x1b]0;title\x07", b"\xc3\xa9", b"\x9b2J", b"\x1b[200~x\x1b[201~")
        for locale in ("C", "C.UTF-8"):
            with self.subTest(locale=locale):
                program = self.start(environment={"LC_ALL": locale})
                for data in typed:
                    program.tap_at([0.1], keys=(data,))
                program.send(b"q")
                self.assertEqual(program.status(), 1)
                self.assert_plain(program.wait_for_end(ERASED))


if __name__ == "__main__":
    unittest.main()
