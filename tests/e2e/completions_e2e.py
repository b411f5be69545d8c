"""End-to-end tests of the shell completions in completions/.

Each shell is asked what it completes for a partly typed command line: bash
by calling the completion function as bash's Tab does, fish with
`complete -C`, and bash and zsh in a real terminal (tmux) with Tab typed.
Each test is skipped where its shell is missing. The options listed by
`bpmdelay --help` are compared with those each shell offers, so that an
option added to the program is not forgotten here; that needs the program
(BPMDELAY_BINARY).
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
COMPLETIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "completions")
BASH_SCRIPT = os.path.join(COMPLETIONS, "bpmdelay.bash")
ZSH_SCRIPT = os.path.join(COMPLETIONS, "_bpmdelay")
FISH_SCRIPT = os.path.join(COMPLETIONS, "bpmdelay.fish")

NOTE_ITEMS = [f"1/{d}{kind}" for d in (1, 2, 4, 8, 16, 32, 64, 128) for kind in ("", "d", "t")]

# A command line typed up to the cursor, and the words the word being typed
# may become. A value is completed after its option's "=" or in the word
# after the option, and a word that is no option is a tempo, which gets no
# candidates.
CASES = [
    # --fo names --format on the command line, which had it before
    # --follow-clock; a completion offers every option that begins so. A
    # port follows an "=" that is typed, since the option goes without one.
    ("bpmdelay --fo", ["--follow-clock", "--format="]),
    ("bpmdelay --form", ["--format="]),
    ("bpmdelay --h", ["--help", "--hz"]),
    ("bpmdelay 120 --format=json --re", ["--reset=", "--reverb"]),
    ("bpmdelay --tempo-p", ["--tempo-places="]),
    ("bpmdelay --format=", ["--format=csv", "--format=json", "--format=text"]),
    ("bpmdelay --format=c", ["--format=csv"]),
    ("bpmdelay --places=", ["--places=0", "--places=1", "--places=2"]),
    ("bpmdelay --tempo-places=", [f"--tempo-places={n}" for n in range(4)]),
    ("bpmdelay --notes=", ["--notes=all", "--notes=form"] + [f"--notes={i}" for i in NOTE_ITEMS]),
    ("bpmdelay --notes=f", ["--notes=form"]),
    ("bpmdelay --notes=1/4,1/8", ["--notes=1/4,1/8", "--notes=1/4,1/8d", "--notes=1/4,1/8t"]),
    ("bpmdelay --notes=1/4,fo", []),
    ("bpmdelay --window=", []),
    ("bpmdelay --tap --no", ["--no-light", "--notes="]),
    ("bpmdelay --reset=", []),
    ("bpmdelay ", []),
    ("bpmdelay 12", []),
    ("bpmdelay -- --fo", []),
    ("bpmdelay --format ", ["csv", "json", "text"]),
    ("bpmdelay -f j", ["json"]),
    ("bpmdelay 120 --places ", ["0", "1", "2"]),
    ("bpmdelay -p ", ["0", "1", "2"]),
    ("bpmdelay --notes f", ["form"]),
    ("bpmdelay -n 1/4,1/8", ["1/4,1/8", "1/4,1/8d", "1/4,1/8t"]),
    ("bpmdelay --tap --tempo-places ", [str(n) for n in range(4)]),
    ("bpmdelay -p 2 ", []),
    ("bpmdelay --hz ", []),
    ("bpmdelay -- -f ", []),
]


# The ports a stand-in bpmdelay lists, as --list-ports --format=csv writes
# them: a client's name may hold a comma.
PORT_LISTING = """port,client,port_name,send,follow
14:0,Midi Through,Midi Through Port-0,true,true
20:0,UM-ONE,UM-ONE MIDI 1,true,false
24:0,"Pad, Mk2",Pad Out,false,true
"""

# After --send-clock= the ports a clock can be sent to; after
# --follow-clock= and --tap-from= (or in the word after --tap-from) those
# that give MIDI.
PORT_CASES = [
    ("bpmdelay --send-clock=", ["--send-clock=14:0", "--send-clock=20:0"]),
    ("bpmdelay --follow-clock=", ["--follow-clock=14:0", "--follow-clock=24:0"]),
    ("bpmdelay --tap-from=1", ["--tap-from=14:0"]),
    ("bpmdelay --tap-from=14:", ["--tap-from=14:0"]),
    ("bpmdelay --tap-from ", ["14:0", "24:0"]),
    ("bpmdelay --tap-from=14:0 --send-clock=2", ["--send-clock=20:0"]),
    ("bpmdelay --send-clock=9", []),
    ("bpmdelay --tap --send-clock ", []),
]


def stand_in_program(test):
    """A folder with a stand-in bpmdelay that lists PORT_LISTING."""
    folder = tempfile.mkdtemp(prefix="bpmdelay-ports-")
    test.addCleanup(shutil.rmtree, folder, ignore_errors=True)
    program = os.path.join(folder, "bpmdelay")
    with open(program, "w") as f:
        f.write("#!/bin/sh\n[ \"$*\" = '--list-ports --format=csv' ] || exit 2\n"
                f"printf '%s' {shlex.quote(PORT_LISTING)}\n")
    os.chmod(program, 0o755)
    return folder


def help_options():
    """The options that `bpmdelay --help` lists, each as it is typed before
    a value: --format=, --hz, and the short forms -f, -h."""
    text = subprocess.run([BINARY, "--help"], capture_output=True, text=True, timeout=10).stdout
    options = set()
    for match in re.finditer(r"^  (?:(-[a-zA-Z]), )?(--[a-z-]+)(=?)", text, re.MULTILINE):
        if match.group(1):
            options.add(match.group(1))
        options.add(match.group(2) + match.group(3))
    return options


def bash_candidates(line, equals_breaks_words, path=None):
    """The words bash's Tab may make of the last word of the line, as the
    completion function answers for it. Bash splits a line into words at
    blanks and makes each ":" a word of its own, and with "=" among
    COMP_WORDBREAKS (its default) each "=" too; a candidate then replaces
    only the part after the last of them. `path`: a folder to find commands
    in first (a stand-in bpmdelay)."""
    pieces = r"[=:]|[^=:]+" if equals_breaks_words else r":|[^:]+"
    words = line.split(" ")
    last = re.findall(pieces, words[-1]) or [""]
    # readline completes the text after the last break, empty after one.
    kept = words[-1] if last[-1] in "=:" else words[-1][: len(words[-1]) - len(last[-1])]
    words = [part for word in words[:-1] for part in re.findall(pieces, word)] + last
    breaks = " \t\n\"'><=;|&(:" if equals_breaks_words else " \t\n\"'><;|&(:"
    script = (f"source {shlex.quote(BASH_SCRIPT)}; COMP_WORDBREAKS={shlex.quote(breaks)}; "
              'COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; '
              'COMP_POINT=${#COMP_LINE}; _bpmdelay; printf "%s\\n" "${COMPREPLY[@]}"')
    run = subprocess.run(["bash", "--norc", "--noprofile", "-c", script, "bash", *words],
                         capture_output=True, text=True, timeout=10, env=with_path(path))
    if run.returncode != 0 or run.stderr:
        raise AssertionError(f"bash failed on {line!r}: {run.stderr}")
    return sorted(kept + c for c in run.stdout.split("\n") if c)


def with_path(path):
    """The environment, with `path` first in PATH when one is given."""
    if path is None:
        return None
    return dict(os.environ, PATH=path + os.pathsep + os.environ.get("PATH", ""))


def fish_candidates(line, path=None):
    run = subprocess.run(["fish", "--no-config", "-c",
                          f"source {shlex.quote(FISH_SCRIPT)}; complete -C {shlex.quote(line)}"],
                         capture_output=True, text=True, timeout=10, env=with_path(path))
    if run.returncode != 0 or run.stderr:
        raise AssertionError(f"fish failed on {line!r}: {run.stderr}")
    return sorted(c.split("\t")[0] for c in run.stdout.split("\n") if c)


class ShellInTmux:
    """An interactive shell in a tmux pane, its prompt "> " on the top row,
    with the completion loaded by a start-up file of its own: `command`
    names the folder of that file as {directory}."""

    def __init__(self, test, start_up_file, start_up, command):
        directory = tempfile.mkdtemp(prefix="bpmdelay-shell-")
        test.addCleanup(shutil.rmtree, directory, ignore_errors=True)
        with open(os.path.join(directory, start_up_file), "w") as f:
            f.write("PS1='> '\n" + start_up)
        self.session = TmuxSession("", columns=100, rows=30,
                                   command=command.format(directory=directory))
        test.addCleanup(self.session.close)
        self.session.wait_for(lambda: self.line() == ">", "the prompt")

    def line(self):
        return self.session.screen().text(1).rstrip()

    def complete(self, typed):
        """The line after typing `typed` and Tab: a marker typed after the
        Tab shows where the completion ended, once the shell has done it."""
        self.session.send("C-u", "C-l")
        self.session.wait_for(lambda: self.line() == ">", "an empty prompt")
        self.session.type(typed)
        self.session.send("Tab")
        self.session.type("@")
        self.session.wait_for(lambda: self.line().endswith("@"), f"the completion of {typed!r}")
        return self.line()[2:-1]

    def expect_completions(self, test, cases):
        """Each (typed, the line after Tab)."""
        for typed, line in cases:
            with test.subTest(typed=typed):
                test.assertEqual(self.complete(typed), line)

    def listed(self, typed):
        """The screen below the line after typing `typed` and Tab, which
        lists the candidates."""
        self.session.send("C-u", "C-l")
        self.session.wait_for(lambda: self.line() == ">", "an empty prompt")
        self.session.type(typed)
        self.session.send("Tab")
        self.session.wait_for(lambda: self.session.screen().text(2).strip(), "the list")
        screen = self.session.screen()
        return "\n".join(screen.text(row) for row in range(2, self.session.rows + 1))


def options_in(listing):
    return {word for word in re.findall(r"(?<![\w-])--?[a-zA-Z][a-z-]*=?", listing)}


@unittest.skipUnless(shutil.which("bash"), "bash is not installed")
class BashCompletionTest(unittest.TestCase):
    def test_bash_completes_options_and_values_with_either_word_breaks(self):
        for equals_breaks_words in (True, False):
            for line, expected in CASES:
                with self.subTest(line=line, equals_breaks_words=equals_breaks_words):
                    self.assertEqual(bash_candidates(line, equals_breaks_words), sorted(expected))

    def test_bash_tab_in_a_terminal_puts_in_the_option_and_its_value(self):
        shell = ShellInTmux(self, "bashrc", f"source {shlex.quote(BASH_SCRIPT)}\n",
                            "bash --noprofile --rcfile {directory}/bashrc -i")
        # A note value completes with no blank after it, for a comma to follow;
        # form and all are whole sets.
        shell.expect_completions(self, (
            ("bpmdelay --for", "bpmdelay --format="),
            ("bpmdelay --format=j", "bpmdelay --format=json "),
            ("bpmdelay --notes=1/4,1/8", "bpmdelay --notes=1/4,1/8"),
            ("bpmdelay --notes=1/4,1/12", "bpmdelay --notes=1/4,1/128"),
            ("bpmdelay --notes=fo", "bpmdelay --notes=form "),
            ("bpmdelay --notes=a", "bpmdelay --notes=all "),
            ("bpmdelay --rev", "bpmdelay --reverb "),
            ("bpmdelay 12", "bpmdelay 12"),
            ("bpmdelay --format j", "bpmdelay --format json "),
            ("bpmdelay -f c", "bpmdelay -f csv "),
            ("bpmdelay -n 1/4,1/8", "bpmdelay -n 1/4,1/8"),
        ))

    def test_bash_offers_the_listed_ports_after_a_port_option(self):
        path = stand_in_program(self)
        for equals_breaks_words in (True, False):
            for line, expected in PORT_CASES:
                with self.subTest(line=line, equals_breaks_words=equals_breaks_words):
                    self.assertEqual(bash_candidates(line, equals_breaks_words, path),
                                     sorted(expected))

    def test_bash_tab_in_a_terminal_puts_in_a_listed_port(self):
        # Bash splits the word at = and at the port's colon; Tab still
        # completes the port whole.
        path = stand_in_program(self)
        shell = ShellInTmux(self, "bashrc", f"PATH={shlex.quote(path)}:$PATH\n"
                            f"source {shlex.quote(BASH_SCRIPT)}\n",
                            "bash --noprofile --rcfile {directory}/bashrc -i")
        shell.expect_completions(self, (
            ("bpmdelay --send-clock=2", "bpmdelay --send-clock=20:0 "),
            ("bpmdelay --tap-from 14:", "bpmdelay --tap-from 14:0 "),
            ("bpmdelay --follow-clock=24:", "bpmdelay --follow-clock=24:0 "),
        ))

    @unittest.skipUnless(BINARY, "BPMDELAY_BINARY names no program")
    def test_bash_offers_every_option_of_the_help(self):
        self.assertEqual(set(bash_candidates("bpmdelay -", True)), help_options())


@unittest.skipUnless(shutil.which("zsh"), "zsh is not installed")
class ZshCompletionTest(unittest.TestCase):
    def shell(self, path=None):
        return ShellInTmux(self, ".zshrc",
                           (f"PATH={shlex.quote(path)}:$PATH\n" if path else "") +
                           f"fpath=({shlex.quote(os.path.abspath(COMPLETIONS))} $fpath)\n"
                           "autoload -U compinit\ncompinit -u -D\n",
                           "env ZDOTDIR={directory} zsh -i")

    def test_zsh_reads_the_completion_without_an_error(self):
        run = subprocess.run(["zsh", "-n", ZSH_SCRIPT], capture_output=True, text=True, timeout=10)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        run = subprocess.run(
            ["zsh", "-f", "-c",
             f"fpath=({shlex.quote(COMPLETIONS)} $fpath); autoload -U compinit; compinit -u -D; "
             "print -r -- $_comps[bpmdelay]"],
            capture_output=True, text=True, timeout=20)
        self.assertEqual((run.returncode, run.stdout.strip()), (0, "_bpmdelay"))

    def test_zsh_tab_in_a_terminal_puts_in_the_option_and_its_value(self):
        # A note value completes with a comma after it, which a blank takes back.
        self.shell().expect_completions(self, (
            ("bpmdelay --for", "bpmdelay --format="),
            ("bpmdelay --format=j", "bpmdelay --format=json "),
            ("bpmdelay --tempo-p", "bpmdelay --tempo-places="),
            # --tap-from= begins as --tap does: no blank after the common part.
            ("bpmdelay --places=2 --ta", "bpmdelay --places=2 --tap"),
            ("bpmdelay --places=2 --rev", "bpmdelay --places=2 --reverb "),
            ("bpmdelay --notes=fo", "bpmdelay --notes=form "),
            ("bpmdelay --notes=1/4,1/8d", "bpmdelay --notes=1/4,1/8d,"),
            ("bpmdelay 12", "bpmdelay 12"),
            ("bpmdelay -- --fo", "bpmdelay -- --fo"),
            ("bpmdelay --format j", "bpmdelay --format json "),
            ("bpmdelay -f c", "bpmdelay -f csv "),
            ("bpmdelay -n fo", "bpmdelay -n form "),
            ("bpmdelay --hz -p 1", "bpmdelay --hz -p 1 "),
        ))

    def test_zsh_tab_in_a_terminal_puts_in_a_listed_port(self):
        self.shell(stand_in_program(self)).expect_completions(self, (
            ("bpmdelay --send-clock=2", "bpmdelay --send-clock=20:0 "),
            ("bpmdelay --tap-from=24", "bpmdelay --tap-from=24:0 "),
            ("bpmdelay --follow-clock=2", "bpmdelay --follow-clock=24:0 "),
        ))

    @unittest.skipUnless(BINARY, "BPMDELAY_BINARY names no program")
    def test_zsh_offers_every_option_of_the_help(self):
        listed = options_in(self.shell().listed("bpmdelay -"))
        # zsh lists the options that take a value without their "=".
        expected = {option.rstrip("=") for option in help_options()}
        self.assertEqual(listed, expected)


@unittest.skipUnless(shutil.which("fish"), "fish is not installed")
class FishCompletionTest(unittest.TestCase):
    def test_fish_completes_options_and_values(self):
        for line, expected in CASES:
            with self.subTest(line=line):
                self.assertEqual(fish_candidates(line), sorted(expected))

    def test_fish_offers_the_listed_ports_after_a_port_option(self):
        path = stand_in_program(self)
        for line, expected in PORT_CASES:
            with self.subTest(line=line):
                self.assertEqual(fish_candidates(line, path), sorted(expected))

    def test_fish_offers_no_value_after_an_option_that_takes_none(self):
        # After --hz the next word is a tempo.
        self.assertEqual(fish_candidates("bpmdelay --hz "), [])

    @unittest.skipUnless(BINARY, "BPMDELAY_BINARY names no program")
    def test_fish_offers_every_option_of_the_help(self):
        self.assertEqual(set(fish_candidates("bpmdelay -")), help_options())


if __name__ == "__main__":
    unittest.main()
