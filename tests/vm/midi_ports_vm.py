"""The MIDI ports as the program reads and lists them, against a real ALSA
sequencer in the virtual machine (`python3 tests/vm/vm.py -- python3
tests/vm/midi_ports_vm.py`): port strings read strictly, the listing for a
script, and a name of its own for a second program.

BPMDELAY_BINARY names the program and BPMDELAY_CLOCK_PROBE the probe
(tests/vm/clock_probe.cpp)."""

import json
import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from clock_runs import BINARY, TerminalRun  # noqa: E402

LISTED = "bpmdelay --list-ports lists them"
NUMBERS = f"clients are numbered 0 to 191 and their ports 0 to 253 ({LISTED})"
FORM = f"a port is client:port in decimal numbers, or a client's name; {LISTED}"
# The end of every usage error.
HINT = "(try 'bpmdelay --help')"


def run(*arguments, timeout=20):
    return subprocess.run([BINARY, *arguments], capture_output=True, text=True, timeout=timeout,
                          stdin=subprocess.DEVNULL, start_new_session=True)


def sent_for_a_second(port):
    """(status, standard error) of a clock sent to `port` for a second."""
    sender = subprocess.Popen([BINARY, f"--send-clock={port}", "120"], stdin=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True, start_new_session=True)
    time.sleep(1)
    sender.send_signal(signal.SIGTERM)
    _, err = sender.communicate(timeout=20)
    return sender.returncode, err


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class PortTextTest(unittest.TestCase):
    def test_a_port_is_numbers_the_sequencer_allows_or_a_client_name_and_nothing_else(self):
        # Each is refused with one line and status 1 (2 for no port at all),
        # never read as some other port.
        cases = [
            ("384:0", f"no MIDI port '384:0': {NUMBERS}"),
            ("272:0", f"no MIDI port '272:0': {NUMBERS}"),
            ("4294967310:0", f"no MIDI port '4294967310:0': {NUMBERS}"),
            ("14:4294967296", f"no MIDI port '14:4294967296': {NUMBERS}"),
            ("0x0e:0", f"no MIDI port '0x0e:0' ({FORM})"),
            ("14.0", f"no MIDI port '14.0' ({FORM})"),
            (" 14:0", f"no MIDI port ' 14:0' ({FORM})"),
            ("14:", f"no MIDI port '14:' ({FORM})"),
            ("14:0:0", f"no MIDI port '14:0:0' ({FORM})"),
            ("128:0x", f"no MIDI port '128:0x' ({FORM})"),
            ("0:0", "the MIDI port 0:0 is the ALSA sequencer's own System port, which carries "
                    "no music"),
            ("0:1", "the MIDI port 0:1 is the ALSA sequencer's own System port, which carries "
                    "no music"),
            ("System", f"no MIDI port 'System' ({LISTED})"),
            ("midi through", f"no MIDI port 'midi through' ({LISTED})"),
            ("", "option '--send-clock=' needs a port after the = (client:port or a client's "
                 f"name) {HINT}"),
        ]
        for text, message in cases:
            with self.subTest(port=text):
                done = run(f"--send-clock={text}", "120")
                self.assertEqual((done.returncode, done.stderr),
                                 (2 if text == "" else 1, f"bpmdelay: {message}\n"))
        done = run("--follow-clock=0:0")
        self.assertEqual(done.returncode, 1)

    def test_a_name_names_a_client_whole_or_by_a_beginning_that_is_said(self):
        # A whole name, blanks and all, is taken silently; the beginning of
        # one client's name alone with a line that says which port it is;
        # the beginning of several clients' names not at all.
        for text, note in (("Midi Through", ""),
                           ("Midi", "bpmdelay: MIDI port 'Midi' taken as 14:0 (Midi Through)\n")):
            with self.subTest(port=text):
                self.assertEqual(sent_for_a_second(text), (-signal.SIGTERM, note))
        done = run("--send-clock=Virtual Raw MIDI", "120")
        self.assertEqual(done.returncode, 1)
        self.assertRegex(done.stderr, r"^bpmdelay: MIDI port 'Virtual Raw MIDI' could be "
                                      r"\d+:0 \(Virtual Raw MIDI [\d-]+\), .*: give more of the "
                                      r"name, or its client:port\n$")


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class PortListingTest(unittest.TestCase):
    def test_the_ports_are_listed_as_records_for_a_script(self):
        done = run("--list-ports", "--format=json")
        self.assertEqual(done.returncode, 0, done.stderr)
        records = [json.loads(line) for line in done.stdout.splitlines()]
        self.assertIn({"port": "14:0", "client": "Midi Through", "port_name": "Midi Through Port-0",
                       "send": True, "follow": True}, records)
        done = run("--list-ports", "--format=csv")
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], "port,client,port_name,send,follow")
        self.assertIn("14:0,Midi Through,Midi Through Port-0,true,true", lines)
        self.assertEqual(len(lines), len(records) + 1)

    def test_list_ports_takes_no_tempo_and_no_other_option(self):
        for arguments, message in ((["120"], "--list-ports takes no tempos"),
                                   (["--hz"], "--list-ports goes with no option but --format, "
                                              "not --hz")):
            with self.subTest(arguments=arguments):
                done = run("--list-ports", *arguments)
                self.assertEqual((done.returncode, done.stdout, done.stderr),
                                 (2, "", f"bpmdelay: {message} {HINT}\n"))

    def test_a_second_program_takes_a_name_of_its_own(self):
        first = subprocess.Popen([BINARY, "--follow-clock", "--format=json"],
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 start_new_session=True)
        self.addCleanup(lambda: (first.kill(), first.wait()))
        deadline = time.monotonic() + 20
        while "bpmdelay: bpmdelay (send)" not in run("--list-ports").stdout:
            self.assertLess(time.monotonic(), deadline, "the first program's port never came")
            time.sleep(0.2)
        second = TerminalRun(["--follow-clock"])
        self.addCleanup(second.close)
        second.wait_for_screen(lambda screen: "waiting for MIDI clock" in screen, "the block")
        self.assertRegex(second.text(), r"Following MIDI clock on port bpmdelay-2 \(\d+:0\)")
        listing = run("--list-ports").stdout
        self.assertRegex(listing, r"\d+:0 +bpmdelay: bpmdelay \(send\)\n")
        self.assertRegex(listing, r"\d+:0 +bpmdelay-2: bpmdelay-2 \(send\)\n")
        # A name given whole is that client's, not a beginning of both.
        self.assertEqual(sent_for_a_second("bpmdelay"), (-signal.SIGTERM, ""))
        second.send(b"q")
        self.assertEqual(second.status(), 1)


if __name__ == "__main__":
    unittest.main()
