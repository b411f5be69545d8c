"""MIDI clock against a real ALSA sequencer, run in the virtual machine
(`python3 tests/vm/vm.py -- python3 tests/vm/midi_clock_vm.py`):
bpmdelay sends to the probe's port and follows the probe's clock.

BPMDELAY_BINARY names the program and BPMDELAY_CLOCK_PROBE the probe
(tests/vm/clock_probe.cpp), which stamps what arrives with the kernel's
clock and sends ticks placed on a queue's real-time clock."""

import fcntl
import json
import os
import select
import signal
import subprocess
import sys
import termios
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from tap_pty import TapProgram  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
PROBE = os.environ.get("BPMDELAY_CLOCK_PROBE", "")


class TerminalRun(TapProgram):
    """The program on a pseudo-terminal that is its controlling terminal,
    with standard output a pipe, read as the tap mode's tests read it: the
    tap mode's harness, with `arguments` in place of its --tap."""

    def __init__(self, arguments):
        self.master, self.slave = os.openpty()
        self.resize(80, 24)
        slave = self.slave

        def take_as_controlling_terminal():
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(
            [BINARY, *arguments], stdin=slave, stdout=subprocess.PIPE, stderr=slave,
            env=dict(os.environ, LANG="C.UTF-8", TERM="xterm"), start_new_session=True,
            preexec_fn=take_as_controlling_terminal)
        self._output = bytearray()
        self._arrived = threading.Condition()
        self._closing = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def send_text(self, text):
        self.send(text.encode())

    def text(self):
        return self.output().decode(errors="replace")

    def wait_for_screen(self, condition, what, timeout=30.0):
        return self.wait_for(lambda out: condition(out.decode(errors="replace")), what, timeout)


def tick_seconds(bpm):
    return 60.0 / (24 * bpm)


class Receiver:
    """The probe, receiving: its port and the events it printed."""

    def __init__(self, seconds):
        self.process = subprocess.Popen([PROBE, "receive", str(seconds)], stdout=subprocess.PIPE,
                                        text=True)
        self.port = self.process.stdout.readline().strip()

    def events(self, timeout=60):
        output, _ = self.process.communicate(timeout=timeout)
        return [(kind, float(at)) for kind, at, _ in (line.split() for line in output.splitlines())]


def intervals(ticks):
    return [b - a for a, b in zip(ticks, ticks[1:])]


def mean(values):
    return sum(values) / len(values)


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class SendClockTest(unittest.TestCase):
    def send(self, *arguments, **options):
        process = subprocess.Popen([BINARY, *arguments], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   start_new_session=True, **options)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        return process

    def test_the_clock_runs_at_the_tempo_between_start_and_stop(self):
        # 120.5 is stored as itself; the tick interval is 60 / (24 x tempo).
        for tempo, seconds in (("60", 6.0), ("120.5", 4.0), ("300", 3.0)):
            with self.subTest(tempo=tempo):
                # Running a while longer than the window counted, whatever
                # its start-up takes (a sanitized build's is slow here).
                receiver = Receiver(seconds + 8)
                sender = self.send(f"--send-clock={receiver.port}", tempo)
                time.sleep(seconds + 2.5)
                sender.send_signal(signal.SIGTERM)
                _, err = sender.communicate(timeout=20)
                self.assertEqual(sender.returncode, -signal.SIGTERM, err)
                events = receiver.events()
                kinds = [kind for kind, _ in events]
                self.assertEqual(kinds[0], "start")
                self.assertEqual(kinds[-1], "stop")
                self.assertEqual(set(kinds[1:-1]), {"tick"})
                ticks = [at for kind, at in events if kind == "tick"]
                expected = tick_seconds(float(tempo))
                # The ticks in a window of `seconds` from Start: the first
                # comes with Start, then one each interval.
                started = events[0][1]
                in_window = [at for at in ticks if at < started + seconds]
                self.assertAlmostEqual(len(in_window), seconds / expected, delta=1.5)
                window = ticks[1:]
                self.assertAlmostEqual(mean(intervals(window)) / expected, 1, delta=0.0005)

    def test_q_on_the_terminal_stops_the_clock_with_stop(self):
        receiver = Receiver(6)
        session = TerminalRun([f"--send-clock={receiver.port}", "93.7"])
        self.addCleanup(session.close)
        session.wait_for_screen(lambda screen: "q or Ctrl+C stops" in screen, "the status line")
        self.assertIn(f"to {receiver.port} (probe)", session.text())
        time.sleep(1)
        session.send_text("q")
        self.assertEqual(session.status(), 0)
        kinds = [kind for kind, _ in receiver.events()]
        self.assertEqual((kinds[0], kinds[-1]), ("start", "stop"))
        self.assertGreater(kinds.count("tick"), 24)

    def test_a_port_that_goes_away_ends_the_run_with_a_message(self):
        receiver = Receiver(30)
        sender = self.send(f"--send-clock={receiver.port}", "120")
        # Gone once the clock has come: before, its number might be given
        # to the sender itself.
        self.assertTrue(receiver.process.stdout.readline().startswith("start"))
        receiver.process.kill()
        receiver.process.wait()
        _, err = sender.communicate(timeout=20)
        self.assertEqual(sender.returncode, 1)
        self.assertEqual(err, f"bpmdelay: the MIDI port {receiver.port} (probe) went away\n")

    def test_errors_are_one_line_and_status_1(self):
        cases = [
            (["--send-clock=nonesuch", "120"], "bpmdelay: no MIDI port 'nonesuch' (bpmdelay --list-ports lists them)\n"),
            (["--follow-clock=99:0"], "bpmdelay: no MIDI port '99:0' (bpmdelay --list-ports lists them)\n"),
            (["--send-clock", "0"], "bpmdelay: 0: Error: BPM must be between 1 and 32764\n"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                run = subprocess.run([BINARY, *arguments], capture_output=True, text=True, timeout=20,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
                self.assertEqual((run.returncode, run.stderr), (1, message))

    def test_the_ports_are_listed(self):
        run = subprocess.run([BINARY, "--list-ports"], capture_output=True, text=True, timeout=20)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("14:0    Midi Through: Midi Through Port-0 (send, follow)", run.stdout)

    def test_the_tapped_clock_changes_rate_with_the_taps(self):
        receiver = Receiver(20)
        session = TerminalRun(["--tap", f"--send-clock={receiver.port}", "--samples=4"])
        self.addCleanup(session.close)
        session.wait_for_screen(lambda screen: "Tap" in screen, "the tap block")
        for _ in range(6):
            session.send_text(" ")
            time.sleep(0.5)
        session.wait_for_screen(lambda screen: "BPM from" in screen, "the tempo")
        time.sleep(2)
        for _ in range(8):
            session.send_text(" ")
            time.sleep(0.25)
        time.sleep(2)
        session.send_text("q")
        self.assertEqual(session.status(), 1)
        events = receiver.events()
        self.assertEqual((events[0][0], events[-1][0]), ("start", "stop"))
        ticks = [at for kind, at in events if kind == "tick"]
        gaps = intervals(ticks)
        # First near 120, later near 240: each run of intervals at one rate,
        # with no burst (an interval far below the faster one) and no gap
        # (one far above the slower one).
        slow = [g for g in gaps if abs(g / tick_seconds(120) - 1) < 0.15]
        fast = [g for g in gaps if abs(g / tick_seconds(240) - 1) < 0.15]
        self.assertGreater(len(slow), 24)
        self.assertGreater(len(fast), 24)
        self.assertGreater(min(gaps), tick_seconds(240) * 0.8)
        self.assertLess(max(gaps), tick_seconds(120) * 1.25)
        self.assertLess(ticks.index(ticks[gaps.index(slow[0])]), gaps.index(fast[0]))


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class FollowClockTest(unittest.TestCase):
    def follow(self, *arguments):
        process = subprocess.Popen([BINARY, "--follow-clock", "--format=json", *arguments],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, start_new_session=True)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        return process

    def test_the_tempo_of_a_clock_and_its_change_show_in_time(self):
        follower = self.follow()
        time.sleep(1)
        sender = subprocess.Popen([PROBE, "send", "bpmdelay", "93.7", "6", "140", "6", "stop"],
                                  stdout=subprocess.PIPE, text=True)
        sent = time.monotonic()
        lines = []
        deadline = sent + 30
        while len(lines) < 200 and time.monotonic() < deadline:
            ready, _, _ = select.select([follower.stdout], [], [], deadline - time.monotonic())
            if not ready:
                break
            line = follower.stdout.readline()
            if not line:
                break
            record = json.loads(line)
            lines.append((time.monotonic() - sent, record["tempo"]))
            if record["tempo"] == 140:
                break
        sender.wait(timeout=30)
        follower.send_signal(signal.SIGTERM)
        follower.wait(timeout=10)
        tempos = [tempo for _, tempo in lines]
        self.assertIn(93.7, tempos)
        self.assertEqual(tempos[-1], 140)
        # 93.7 within two beats of the clock's start; 140 within a beat of
        # the change, six beats later (0.05 s of the probe's own lead).
        first = next(at for at, tempo in lines if tempo == 93.7)
        self.assertLess(first, 0.05 + 2 * 60 / 93.7 + 0.3)
        change = 0.05 + 6 * 60 / 93.7
        self.assertLess(lines[-1][0] - change, 60 / 140 + 0.3)

    def test_a_stopped_clock_shows_as_stopped(self):
        session = TerminalRun(["--follow-clock"])
        self.addCleanup(session.close)
        session.wait_for_screen(lambda screen: "waiting for MIDI clock" in screen, "the block")
        for ending in ("stop", "quiet"):
            with self.subTest(ending=ending):
                arguments = ["120", "3"] + (["stop"] if ending == "stop" else [])
                sender = subprocess.run([PROBE, "send", "bpmdelay", *arguments], timeout=30,
                                        capture_output=True)
                self.assertEqual(sender.returncode, 0)
                session.wait_for_screen(lambda screen: "120.0 BPM, stopped" in screen, "stopped")
        self.assertIn("500 ms delay time per 1/4 note", session.text())
        session.send_text("\r")
        self.assertEqual(session.status(), 0)
        self.assertEqual(session.stdout().decode().splitlines()[0], "120 BPM")


if __name__ == "__main__":
    unittest.main()
