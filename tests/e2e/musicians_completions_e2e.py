"""End-to-end tests of the shell completions of the musicians' options:
--sample-rate, --beat, --meter and --swing, their values after "=" and in
the next word, in bash, zsh and fish, as completions_e2e.py tests the
others. Each test is skipped where its shell is missing.
"""

import os
import shlex
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from completions_e2e import (BASH_SCRIPT, COMPLETIONS, NOTE_ITEMS, ShellInTmux,  # noqa: E402
                             bash_candidates, fish_candidates)

RATES = ["44.1k", "48k", "88.2k", "96k", "176.4k", "192k"]
METERS = ["2/2", "2/4", "3/4", "4/4", "5/4", "3/8", "5/8", "6/8", "7/8", "9/8", "12/8"]

CASES = [
    ("bpmdelay --sa", ["--sample-rate="]),
    ("bpmdelay --sw", ["--swing="]),
    ("bpmdelay --be", ["--beat="]),
    ("bpmdelay --m", ["--meter="]),
    ("bpmdelay --sample-rate=", [f"--sample-rate={r}" for r in RATES]),
    ("bpmdelay --sample-rate=4", ["--sample-rate=44.1k", "--sample-rate=48k"]),
    # A rate after a comma; the ones before stay.
    ("bpmdelay --sample-rate=44.1k,9", ["--sample-rate=44.1k,96k"]),
    ("bpmdelay --sample-rate 1", ["176.4k", "192k"]),
    ("bpmdelay --beat=", [f"--beat={i}" for i in NOTE_ITEMS]),
    ("bpmdelay --beat=1/4", ["--beat=1/4", "--beat=1/4d", "--beat=1/4t"]),
    # One note value: no sets, no list.
    ("bpmdelay --beat=f", []),
    ("bpmdelay --beat 1/2", ["1/2", "1/2d", "1/2t"]),
    ("bpmdelay --meter=", [f"--meter={m}" for m in METERS]),
    ("bpmdelay --meter 1", ["12/8"]),
    ("bpmdelay --meter=6", ["--meter=6/8"]),
    ("bpmdelay --swing=", []),
    ("bpmdelay --swing ", []),
    ("bpmdelay --swing 66 ", []),
    ("bpmdelay -- --sw", []),
]


@unittest.skipUnless(shutil.which("bash"), "bash is not installed")
class BashMusiciansCompletionTest(unittest.TestCase):
    def test_bash_completes_the_musicians_options_and_values(self):
        for equals_breaks_words in (True, False):
            for line, expected in CASES:
                with self.subTest(line=line, equals_breaks_words=equals_breaks_words):
                    self.assertEqual(bash_candidates(line, equals_breaks_words), sorted(expected))

    def test_bash_tab_puts_in_a_rate_without_a_blank_and_a_meter_with_one(self):
        shell = ShellInTmux(self, "bashrc", f"source {shlex.quote(BASH_SCRIPT)}\n",
                            "bash --noprofile --rcfile {directory}/bashrc -i")
        shell.expect_completions(self, (
            ("bpmdelay --sample-rate=44.1k,9", "bpmdelay --sample-rate=44.1k,96k"),
            ("bpmdelay --mete", "bpmdelay --meter="),
            ("bpmdelay --meter=7", "bpmdelay --meter=7/8 "),
            ("bpmdelay --beat=1/4d", "bpmdelay --beat=1/4d "),
        ))


@unittest.skipUnless(shutil.which("zsh"), "zsh is not installed")
class ZshMusiciansCompletionTest(unittest.TestCase):
    def test_zsh_tab_puts_in_the_musicians_options_and_values(self):
        shell = ShellInTmux(self, ".zshrc",
                            f"fpath=({shlex.quote(os.path.abspath(COMPLETIONS))} $fpath)\n"
                            "autoload -U compinit\ncompinit -u -D\n",
                            "env ZDOTDIR={directory} zsh -i")
        shell.expect_completions(self, (
            ("bpmdelay --sw", "bpmdelay --swing="),
            ("bpmdelay --sample-rate=44.1k,9", "bpmdelay --sample-rate=44.1k,96k,"),
            ("bpmdelay --meter=7", "bpmdelay --meter=7/8 "),
            ("bpmdelay --beat=1/4d", "bpmdelay --beat=1/4d "),
        ))


@unittest.skipUnless(shutil.which("fish"), "fish is not installed")
class FishMusiciansCompletionTest(unittest.TestCase):
    def test_fish_completes_the_musicians_options_and_values(self):
        for line, expected in CASES:
            with self.subTest(line=line):
                self.assertEqual(fish_candidates(line), sorted(expected))


if __name__ == "__main__":
    unittest.main()
