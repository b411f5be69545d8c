"""A followed clock's records and sources, and the taps of a MIDI pad,
against a real ALSA sequencer in the virtual machine (`python3
tests/vm/vm.py -- python3 tests/vm/midi_follow_vm.py`).

BPMDELAY_BINARY names the program and BPMDELAY_CLOCK_PROBE the probe
(tests/vm/clock_probe.cpp), which sends clock ticks or a pad's notes placed
on a queue's real-time clock, and stamps what it receives."""

import json
import os
import re
import select
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from clock_runs import (BINARY, PROBE, SANITIZED, PedalProbe, Receiver, TerminalRun,  # noqa: E402
                        intervals, mean, tick_seconds)

CANNOT_WRITE = "bpmdelay: cannot write the results to standard output\n"
# A sanitized build starts slowly; the pad waits that long for it to connect.
CONNECT = 4.0 if SANITIZED else 1.5


def send_clock(*steps, **options):
    """The probe's clock to the follower's port: (tempo, beats)... [stop]."""
    return subprocess.Popen([PROBE, "send", "bpmdelay", *(str(step) for step in steps)],
                            stdout=subprocess.DEVNULL, **options)


class FollowerRun:
    """`bpmdelay --follow-clock ARGUMENTS` with no terminal, its records
    read as they come."""

    def __init__(self, test, *arguments, stdout=subprocess.PIPE):
        self.process = subprocess.Popen([BINARY, "--follow-clock", *arguments],
                                        stdin=subprocess.DEVNULL, stdout=stdout,
                                        stderr=subprocess.PIPE, text=True, start_new_session=True)
        test.addCleanup(lambda: self.process.poll() is None and self.process.kill())
        # Its port is there once it lists itself.
        deadline = time.monotonic() + 20
        while "bpmdelay: bpmdelay (send)" not in subprocess.run(
                [BINARY, "--list-ports"], capture_output=True, text=True).stdout:
            if time.monotonic() > deadline or self.process.poll() is not None:
                break
            time.sleep(0.1)

    def end(self):
        self.process.send_signal(signal.SIGTERM)
        out, err = self.process.communicate(timeout=20)
        return out, err


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class FollowRecordsTest(unittest.TestCase):
    def test_the_records_say_whether_the_clock_plays_and_a_record_comes_when_it_stops(self):
        for form in ("json", "csv"):
            with self.subTest(format=form):
                follower = FollowerRun(self, f"--format={form}")
                send_clock(120, 3, "stop").wait(timeout=30)
                time.sleep(0.5)
                out, _ = follower.end()
                lines = out.splitlines()
                if form == "json":
                    records = [json.loads(line) for line in lines]
                    self.assertEqual([(r["tempo"], r["clock"]) for r in records][-2:],
                                     [(120, "playing"), (120, "stopped")])
                else:
                    self.assertEqual(lines[0], "tempo,note,kind,ms,clock")
                    self.assertEqual(lines[-5:], [f"120,1/{d},straight,{ms},stopped" for d, ms in
                                                  ((4, 500), (8, 250), (16, 125), (32, 62),
                                                   (64, 31))])
                    self.assertIn("120,1/4,straight,500,playing", lines)

    def test_no_record_before_a_beat_of_ticks(self):
        # The probe's receiver hears the follower's ticks too: the first
        # record comes no sooner than the 25th, a beat after the first.
        follower = FollowerRun(self, "--format=json")
        receiver = Receiver(8, every=True)
        sender = subprocess.Popen([PROBE, "send", f"bpmdelay,{receiver.port}", "120", "4"],
                                  stdout=subprocess.DEVNULL)
        first_record = None
        ready, _, _ = select.select([follower.process.stdout], [], [], 20)
        if ready and follower.process.stdout.readline():
            first_record = time.monotonic()
        sender.wait(timeout=30)
        follower.end()
        ticks = [at for kind, at in receiver.events(monotonic=True) if kind == "tick"]
        self.assertIsNotNone(first_record)
        self.assertGreaterEqual(sum(1 for at in ticks if at <= first_record), 25)

    def test_a_failed_write_of_records_ends_the_follower_with_a_message(self):
        # /dev/full takes nothing, and a pipe whose reader is gone raises
        # SIGPIPE, which the follower holds: each is one line and status 1,
        # within a second of the first record.
        full = open("/dev/full", "w")
        self.addCleanup(full.close)
        read_end, write_end = os.pipe()
        os.close(read_end)
        self.addCleanup(os.close, write_end)
        for what, out, form in (("full", full, "json"), ("full", full, "csv"),
                                ("gone", write_end, "json")):
            with self.subTest(stdout=what, format=form):
                follower = FollowerRun(self, f"--format={form}", stdout=out)
                started = time.monotonic()
                sender = send_clock(120, 8)
                _, err = follower.process.communicate(timeout=20)
                ended = time.monotonic()
                sender.kill()
                sender.wait()
                self.assertEqual((follower.process.returncode, err), (1, CANNOT_WRITE))
                self.assertLess(ended - started, 0.05 + 60 / 120 + 1)


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class TwoClocksTest(unittest.TestCase):
    def test_the_first_clock_is_followed_and_the_block_says_that_two_are_connected(self):
        session = TerminalRun(["--follow-clock"])
        self.addCleanup(session.close)
        session.wait_for_screen(lambda screen: "waiting for MIDI clock" in screen, "the block")
        # The second ends first: a clock gone leaves the next one followed.
        first = send_clock(120, 16)
        time.sleep(1.5)
        second = send_clock(100, 6)
        session.wait_for_screen(lambda screen: "2 clocks connected, following" in screen,
                                "two clocks")
        second.wait(timeout=30)
        first.wait(timeout=30)
        shown = [float(tempo) for tempo in re.findall(r"(\d+\.\d) BPM", session.text())]
        self.assertTrue(shown)
        self.assertTrue(all(abs(tempo - 120) < 1 for tempo in shown), shown)
        self.assertRegex(session.text(), r"120\.0 BPM, playing; 2 clocks connected, following "
                                         r"\d+:0 \(probe\)")
        session.send(b"q")
        self.assertEqual(session.status(), 1)


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class PedalTest(unittest.TestCase):
    def tapper(self, *arguments):
        process = subprocess.Popen([BINARY, *arguments], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   start_new_session=True)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        return process

    def test_without_a_terminal_the_pads_taps_give_a_record_at_each_new_tempo(self):
        # Until the pad's port goes away, which ends the taps with a message.
        pad = PedalProbe(100, 8, wait=CONNECT)
        self.addCleanup(pad.close)
        tapper = self.tapper(f"--tap-from={pad.port}", "--format=json")
        self.assertEqual(pad.wait(), 0)
        out, err = tapper.communicate(timeout=20)
        self.assertEqual((tapper.returncode, err),
                         (1, f"bpmdelay: the MIDI port {pad.port} (probe) went away\n"))
        tempos = [json.loads(line)["tempo"] for line in out.splitlines()]
        # The sequencer stamps each note as it arrives: the tempo of the
        # notes' times, to the tenth.
        self.assertEqual(tempos[-1], 100)
        self.assertEqual(len(set(tempos)), len(tempos))

    def test_a_missed_tap_of_the_pad_counts_two_beats(self):
        # Notes at 100 BPM with the sixth beat's note left out: numbered by
        # their beats, as the tap mode numbers keys, the notes' times give
        # 100 BPM at every tap, the one after the gap too, where a tap a
        # beat would fall below 90.
        pad = PedalProbe(100, 4, 50, 1, 100, 4, wait=CONNECT)
        self.addCleanup(pad.close)
        tapper = self.tapper(f"--tap-from={pad.port}", "--format=json")
        self.assertEqual(pad.wait(), 0)
        out, _ = tapper.communicate(timeout=20)
        tempos = [json.loads(line)["tempo"] for line in out.splitlines()]
        self.assertEqual(tempos[-1], 100)
        # Within the stamps' own jitter of two notes' interval.
        self.assertLessEqual(max(abs(tempo - 100) for tempo in tempos), 1, tempos)

    def test_the_clock_sent_follows_the_pads_taps_with_no_burst(self):
        receiver = Receiver(30)
        pad = PedalProbe(120, 6, 150, 8, wait=CONNECT, hold=2)
        self.addCleanup(pad.close)
        tapper = self.tapper(f"--tap-from={pad.port}", f"--send-clock={receiver.port}",
                             "--window=4")
        time.sleep(CONNECT + 6 * 60 / 120 + 8 * 60 / 150 + 0.5)
        tapper.send_signal(signal.SIGTERM)
        tapper.communicate(timeout=20)
        events = receiver.events()
        self.assertEqual((events[0][0], events[-1][0]), ("start", "stop"))
        ticks = [at for kind, at in events if kind == "tick"]
        self.assertGreater(min(intervals(ticks)), tick_seconds(150) / 2)
        self.assertAlmostEqual(mean(intervals(ticks[24:48])) / tick_seconds(120), 1, delta=0.02)
        self.assertAlmostEqual(mean(intervals(ticks[-48:])) / tick_seconds(150), 1, delta=0.02)

    def test_on_a_terminal_the_pad_taps_and_the_keys_still_work(self):
        pad = PedalProbe(100, 8, wait=CONNECT, hold=10)
        self.addCleanup(pad.close)
        session = TerminalRun([f"--tap-from={pad.port}"])
        self.addCleanup(session.close)
        session.wait_for_screen(lambda screen: "Tap" in screen, "the tap block")
        session.wait_for_screen(lambda screen: "100.0 BPM from" in screen, "the pad's tempo")
        session.send(b"\r")
        self.assertEqual(session.status(), 0)
        self.assertEqual(session.stdout().decode().splitlines()[0], "100 BPM")
        self.assertEqual(session.settings(), session.settings_before)


if __name__ == "__main__":
    unittest.main()
