"""End-to-end tests of the MIDI options on a machine without a sequencer
(the tests with one run in the virtual machine, tests/vm/). Each must end
at once with one line on standard error and status 1.

The binary comes from the BPMDELAY_BINARY environment variable."""

import os
import shutil
import subprocess
import tempfile
import unittest

BINARY = os.environ.get("BPMDELAY_BINARY", "")
NO_SEQUENCER = "bpmdelay: cannot open the ALSA sequencer (/dev/snd/seq): No such file or directory\n"


def run(binary, *arguments):
    return subprocess.run([binary, *arguments], capture_output=True, text=True, timeout=20,
                          stdin=subprocess.DEVNULL, start_new_session=True)


class MidiWithoutSequencerTest(unittest.TestCase):
    @unittest.skipIf(os.path.exists("/dev/snd/seq"), "this machine has a sequencer")
    def test_each_midi_option_says_the_sequencer_cannot_be_opened(self):
        for arguments in (["--send-clock", "120"], ["--send-clock=14:0", "120"],
                          ["--follow-clock"], ["--follow-clock=14:0", "--format=json"],
                          ["--tap", "--send-clock"], ["--list-ports"],
                          ["--list-ports", "--format=json"], ["--tap-from=14:0", "--format=json"],
                          ["--tap-from=Pad", "--send-clock"]):
            with self.subTest(arguments=arguments):
                done = run(BINARY, *arguments)
                self.assertEqual((done.returncode, done.stdout, done.stderr), (1, "", NO_SEQUENCER))

    def test_usage_errors_come_before_the_sequencer(self):
        done = run(BINARY, "--send-clock")
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stderr, "bpmdelay: --send-clock takes one tempo, or the taps with --tap"
                         " (try 'bpmdelay --help')\n")
        for arguments, message in (
                (["--list-ports", "120"], "--list-ports takes no tempos"),
                (["--list-ports", "--tempo-places=2"],
                 "--list-ports goes with no option but --format, not --tempo-places"),
                (["--follow-clock="], "option '--follow-clock=' needs a port after the = "
                                      "(client:port or a client's name)"),
                (["--tap-from"], "option '--tap-from' needs a value")):
            with self.subTest(arguments=arguments):
                done = run(BINARY, *arguments)
                self.assertEqual((done.returncode, done.stdout, done.stderr),
                                 (2, "", f"bpmdelay: {message} (try 'bpmdelay --help')\n"))

    def test_without_the_midi_program_beside_it_the_option_says_so(self):
        with tempfile.TemporaryDirectory() as folder:
            alone = os.path.join(folder, "bpmdelay")
            shutil.copy(BINARY, alone)
            done = run(alone, "--list-ports")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr,
                         f"bpmdelay: MIDI needs {folder}/bpmdelay-midi: No such file or directory\n")


if __name__ == "__main__":
    unittest.main()
