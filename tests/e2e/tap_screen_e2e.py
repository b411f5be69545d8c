"""End-to-end tests of the tap mode in a real terminal, tmux, which keeps
what it shows as cells and rewraps lines when its width changes: where the
block stands on the screen and what a resize leaves of it.

The binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 tap_screen_e2e.py TapScreenTest.test_name`.
"""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
INSTRUCTION = "Tap any key in time (Space); Enter: answer, Esc: start over, q: quit"
# The beat light before the tempo: the beat in the bar, lit or not.
BEAT_LIGHT = re.compile(r"^\d+ [* ]  ")


class TapScreenTest(unittest.TestCase):
    def start(self, before=""):
        """The tap mode in a pane of 80x25, after a shell wrote `before`."""
        script = os.path.join(self.session_directory(), "tap.sh")
        with open(script, "w") as f:
            f.write(f"printf '%s' '{before}'; exec {BINARY} --tap\n")
        session = TmuxSession(BINARY, 80, 25, command=f"sh {script}",
                              environment={"TERM": "tmux-256color"})
        self.addCleanup(session.close)
        return session

    def session_directory(self):
        directory = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"bpmdelay-tap-{os.getpid()}")
        os.makedirs(directory, exist_ok=True)
        return directory

    def rows(self, session):
        return [session.screen().text(row).rstrip() for row in range(1, session.rows + 1)]

    def test_the_block_begins_below_text_on_the_cursors_line(self):
        session = self.start(before="Tempo? ")
        session.wait_for_text(2, 1, INSTRUCTION)
        self.assertEqual(self.rows(session)[:3], ["Tempo?", INSTRUCTION, "tap to start"])
        # At the start of a line it begins there.
        plain = self.start()
        plain.wait_for_text(1, 1, INSTRUCTION)

    def test_a_narrower_terminal_and_back_leave_only_the_block(self):
        session = self.start()
        session.wait_for_text(1, 1, INSTRUCTION)
        for _ in range(3):
            session.type(" ")
            time.sleep(0.5)
        session.wait_for_text(7, 1, " ")
        whole = self.rows(session)
        for columns, rows in ((40, 25), (20, 5), (80, 25)):
            session.resize(columns, rows)
            session.wait_for(lambda c=columns: len(session.screen().text(1).rstrip()) < c
                             and session.screen().text(1).startswith("Tap"),
                             f"the block redrawn at {columns} columns")
            time.sleep(0.3)
        # The block alone, as before, with nothing of the narrower drawings
        # joined above it; only the pause may have been said meanwhile, and
        # the beat light has moved on.
        session.wait_for_text(1, 1, INSTRUCTION)
        now = self.rows(session)
        self.assertEqual(now[0], INSTRUCTION)
        self.assertEqual(BEAT_LIGHT.sub("", now[1].split(" - ")[0]), BEAT_LIGHT.sub("", whole[1]))
        self.assertEqual(now[2:], whole[2:])


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
