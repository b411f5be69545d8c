"""The beat light of the MIDI blocks against a real ALSA sequencer, run in
the virtual machine (`python3 tests/vm/vm.py -- python3
tests/vm/midi_beats_vm.py`): the follower's light on the beats of the
probe's clock, the sender's on the beats it sends, each beat every 24th
tick from Start with its number in the bar, and no light with --no-light or
a terminal that moves no cursor.

BPMDELAY_BINARY names the program and BPMDELAY_CLOCK_PROBE the probe
(tests/vm/clock_probe.cpp), whose receiver stamps each tick on the
monotonic clock, the clock of the terminal's arrivals."""

import os
import re
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from clock_runs import PROBE, SANITIZED, Receiver, started  # noqa: E402

# A line drawn with the light on, "2 *  ...", of the follower's block and of
# the sender's.
FOLLOWER_LIT = re.compile(rb"\x1b\[[KJ](\d+) \*  \d+\.\d BPM, playing")
SENDER_LIT = re.compile(rb"\x1b\[[KJ](\d+) \*  Sending MIDI clock")
LIGHT = re.compile(rb"\x1b\[[KJ]\d+ [ *]  ")

# A sanitized build in the emulated machine may take longer than the light's
# tenth of a beat to draw the block's first tempo with its answers, and so
# miss the light of the beat it first shows; later drawings are small.


def lit_beats(session, pattern, beats):
    """{beat: (number shown, seconds after the beat's tick)} of the first
    drawing with the light on at each beat, `beats` being the times of the
    beats' ticks; a drawing belongs to the beat nearest it."""
    lit = {}
    for match in pattern.finditer(session.output()):
        arrived = next(t for t, length in session.arrivals if length >= match.end())
        beat = min(range(len(beats)), key=lambda b: abs(beats[b] - arrived))
        lit.setdefault(beat, (int(match.group(1)), arrived - beats[beat]))
    return lit


def processor_seconds(pid):
    """The processor time the program has used so far, its own and the
    kernel's for it."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class BeatLightTest(unittest.TestCase):
    def check_lit(self, lit, first, last, bar):
        # Every beat lit once from `first` or sooner to `last` or later,
        # numbered in its bar of `bar` beats, the light on within the first
        # tenth of the beat at 120 BPM.
        self.assertLessEqual(min(lit), first, lit)
        self.assertGreaterEqual(max(lit), last, lit)
        self.assertEqual(sorted(lit), list(range(min(lit), max(lit) + 1)), lit)
        self.assertEqual({beat: number for beat, (number, _) in lit.items()},
                         {beat: beat % bar + 1 for beat in lit})
        offsets = [offset for _, offset in lit.values()]
        self.assertTrue(all(-0.005 <= offset < 0.05 for offset in offsets), sorted(offsets))

    def test_the_follower_lights_the_beats_of_the_clock_it_follows(self):
        # The probe's clock goes to the follower and to the probe's receiver
        # alike. The light starts with the tempo shown, once a beat of ticks
        # has come (at the second beat's tick), and counts the bar of
        # --meter from Start.
        receiver = Receiver(20)
        session = started(self, ["--follow-clock", "--meter=3/4"], "waiting for MIDI clock")
        sender = subprocess.run([PROBE, "send", f"bpmdelay,{receiver.port}", "120", "12", "stop"],
                                timeout=30, capture_output=True)
        self.assertEqual(sender.returncode, 0)
        session.wait_for_screen(lambda screen: "120.0 BPM, stopped" in screen, "stopped")
        session.send(b"q")
        self.assertEqual(session.status(), 1)
        ticks = [at for kind, at in receiver.events(monotonic=True) if kind == "tick"]
        self.assertEqual(len(ticks), 12 * 24)
        self.check_lit(lit_beats(session, FOLLOWER_LIT, ticks[::24]), 2 if SANITIZED else 1, 11, 3)

    def test_the_sender_lights_the_beats_it_sends_and_sleeps_between_them(self):
        # Suspended for a beat and a half by Ctrl+Z under a shell with job
        # control: after Continue the clock's count goes on, and so do the
        # light's beats, on the ticks sent since.
        receiver = Receiver(20, every=True)
        session = started(self, [f"--send-clock={receiver.port}", "--meter=3/4", "120"],
                          "q or Ctrl+C stops", job_control=True)
        pid = session.process.pid
        time.sleep(1)
        before, quiet_start = processor_seconds(pid), time.monotonic()
        time.sleep(4)
        used = processor_seconds(pid) - before
        quiet = time.monotonic() - quiet_start
        session.send(b"\x1a")
        self.assertEqual(session.wait_stopped(), signal.SIGTSTP)
        time.sleep(0.75)
        os.kill(pid, signal.SIGCONT)
        time.sleep(3)
        session.send(b"q")
        self.assertEqual(session.status(), 0)
        events = receiver.events(monotonic=True)
        self.assertEqual([kind for kind, _ in events if kind != "tick"],
                         ["start", "stop", "continue", "stop"])
        beats = [at for kind, at in events if kind == "tick"][::24]
        self.check_lit(lit_beats(session, SENDER_LIT, beats), 0, len(beats) - 2, 3)
        # Woken for the light on and off each beat and to queue the clock's
        # ticks about twice a second, it sleeps between: a loop would take
        # the processor whole.
        self.assertLess(used, 0.05 * quiet, used)

    def test_no_light_with_no_light_or_a_terminal_that_moves_no_cursor(self):
        for mode in ("follow", "send"):
            for arguments, term in ((["--no-light"], "xterm"), ([], "dumb")):
                with self.subTest(mode=mode, arguments=arguments, term=term):
                    receiver = Receiver(20)
                    environment = {"TERM": term}
                    if mode == "follow":
                        session = started(self, ["--follow-clock", *arguments],
                                          "waiting for MIDI clock", environment=environment)
                        subprocess.run([PROBE, "send", f"bpmdelay,{receiver.port}", "120", "4"],
                                       timeout=30, capture_output=True)
                        shown = "120.0 BPM, playing"
                    else:
                        session = started(self, [f"--send-clock={receiver.port}", "120",
                                                 *arguments],
                                          "q or Ctrl+C stops", environment=environment)
                        time.sleep(2)
                        shown = "Sending MIDI clock"
                    self.assertIn(shown, session.text())
                    self.assertNotRegex(session.output(), LIGHT)
                    session.send(b"q")
                    session.status()
                    receiver.events()
                    session.close()


if __name__ == "__main__":
    unittest.main()
