"""MIDI clock against a real ALSA sequencer, run in the virtual machine
(`python3 tests/vm/vm.py -- python3 tests/vm/midi_clock_vm.py`):
bpmdelay sends to the probe's port and follows the probe's clock.

BPMDELAY_BINARY names the program and BPMDELAY_CLOCK_PROBE the probe
(tests/vm/clock_probe.cpp), which stamps what arrives with the kernel's
clock and sends ticks placed on a queue's real-time clock."""

import json
import os
import select
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from clock_runs import (BINARY, PROBE, SANITIZED, Receiver, TerminalRun,  # noqa: E402
                        intervals, mean, started, tick_seconds)

# How soon an ending signal ends a clock mode whose terminal reads nothing.
ENDS_WITHIN = 1.0 if SANITIZED else 0.5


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
        session = TerminalRun(["--tap", f"--send-clock={receiver.port}", "--window=4"])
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


def stops_and_continues(events):
    """The kinds of the events other than ticks, in order."""
    return [kind for kind, _ in events if kind != "tick"]


@unittest.skipUnless(os.path.exists("/dev/snd/seq"), "needs the ALSA sequencer")
class ClockEndingTest(unittest.TestCase):
    """The keys and signals that end or suspend a clock sent or followed."""

    def start(self, arguments, ready, **options):
        return started(self, arguments, ready, **options)

    def test_the_interrupt_and_quit_keys_end_the_sender_and_the_follower(self):
        # Ctrl+C ends with 130, also when stty made another key the interrupt
        # key (Ctrl+K here); Ctrl+\ ends as SIGQUIT does. The sender's last
        # word is Stop, and the terminal is as it was.
        cases = [("send", b"\x03", None, 130), ("send", b"\x0b", 0x0b, 130),
                 ("send", b"\x1c", None, -signal.SIGQUIT), ("follow", b"\x03", None, 130),
                 ("follow", b"\x1c", None, -signal.SIGQUIT)]
        for mode, key, intr, status in cases:
            with self.subTest(mode=mode, key=key):
                if mode == "send":
                    receiver = Receiver(20)
                    session = self.start([f"--send-clock={receiver.port}", "120"],
                                         "q or Ctrl+C stops", intr=intr)
                    time.sleep(0.5)
                else:
                    session = self.start(["--follow-clock"], "waiting for MIDI clock", intr=intr)
                session.send(key)
                self.assertEqual(session.status(), status)
                self.assertEqual(session.settings(), session.settings_before)
                if mode == "send":
                    self.assertEqual(stops_and_continues(receiver.events()), ["start", "stop"])
                session.close()

    def test_a_suspend_sends_stop_and_the_continue_continue_and_no_burst(self):
        # Ctrl+Z under a shell with job control, as the sender alone and with
        # the taps; SIGSTOP, which no program sees coming, gives a gap and
        # then the clock on its grid, never two ticks closer than half an
        # interval.
        for how in ("ctrl-z", "ctrl-z with taps", "sigstop"):
            with self.subTest(how=how):
                receiver = Receiver(12, every=True)
                if how == "ctrl-z with taps":
                    session = self.start(["--tap", f"--send-clock={receiver.port}"], "Tap",
                                         job_control=True)
                    session.tap_at([0, 0.5, 1.0, 1.5])
                    session.wait_for_screen(lambda screen: "BPM from" in screen, "the tempo")
                else:
                    session = self.start([f"--send-clock={receiver.port}", "120"],
                                         "q or Ctrl+C stops", job_control=True)
                time.sleep(1.5)
                pid = session.process.pid
                if how == "sigstop":
                    os.kill(pid, signal.SIGSTOP)
                    self.assertEqual(session.wait_stopped(), signal.SIGSTOP)
                else:
                    session.send(b"\x1a")
                    self.assertEqual(session.wait_stopped(), signal.SIGTSTP)
                    self.assertEqual(session.settings(), session.settings_before, "handed back")
                time.sleep(3)
                os.kill(pid, signal.SIGCONT)
                time.sleep(2)
                session.send(b"q")
                session.status()
                events = receiver.events()
                ticks = [at for kind, at in events if kind == "tick"]
                self.assertGreater(min(intervals(ticks)), tick_seconds(120) / 2)
                expected = ["start", "stop"] if how == "sigstop" else [
                    "start", "stop", "continue", "stop"]
                self.assertEqual(stops_and_continues(events), expected)
                self.assertGreater(max(intervals(ticks)), 2)
                session.close()

    def test_ctrl_z_suspends_the_follower_and_a_continue_draws_it_again(self):
        session = self.start(["--follow-clock"], "waiting for MIDI clock", job_control=True)
        session.send(b"\x1a")
        self.assertEqual(session.wait_stopped(), signal.SIGTSTP)
        self.assertEqual(session.settings(), session.settings_before, "handed back")
        mark = session.mark()
        os.kill(session.process.pid, signal.SIGCONT)
        session.wait_for_text(b"waiting for MIDI clock", since=mark)
        session.send(b"q")
        self.assertEqual(session.status(), 1)

    def test_sigpipe_ends_the_sender_after_stop(self):
        receiver = Receiver(20)
        sender = subprocess.Popen([BINARY, f"--send-clock={receiver.port}", "120"],
                                  stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  start_new_session=True)
        self.addCleanup(lambda: sender.poll() is None and sender.kill())
        self.assertTrue(receiver.process.stdout.readline().startswith("start"))
        time.sleep(0.5)
        sender.send_signal(signal.SIGPIPE)
        self.assertEqual(sender.wait(timeout=20), -signal.SIGPIPE)
        self.assertEqual(stops_and_continues(receiver.events()), ["stop"])

    def test_a_signal_ends_a_clock_mode_on_a_terminal_that_reads_nothing(self):
        # The terminal has stopped reading, with its output full: the clock
        # still goes on, and each ending signal ends the program within half
        # a second (a sanitized build within a second), after Stop, the
        # terminal's settings as they were. So it is with the clock sent at
        # the taps, sent alone, and followed.
        cases = [("tap", signal.SIGTERM), ("tap", signal.SIGINT), ("tap", signal.SIGHUP),
                 ("send", signal.SIGTERM), ("follow", signal.SIGHUP)]
        for mode, number in cases:
            with self.subTest(mode=mode, signal=signal.Signals(number).name):
                receiver = Receiver(40) if mode != "follow" else None
                if mode == "tap":
                    session = self.start(["--tap", f"--send-clock={receiver.port}"], "Tap")
                    session.tap_at([0, 0.5, 1.0])
                    session.wait_for_screen(lambda screen: "BPM from" in screen, "the tempo")
                elif mode == "send":
                    session = self.start([f"--send-clock={receiver.port}", "120"],
                                         "q or Ctrl+C stops")
                else:
                    session = self.start(["--follow-clock"], "waiting for MIDI clock")
                session.stop_reading()
                self.stall(session)
                time.sleep(1)
                self.assertIsNone(session.process.poll())
                sent = time.monotonic()
                os.kill(session.process.pid, number)
                status = session.status(timeout=10)
                self.assertLess(time.monotonic() - sent, ENDS_WITHIN)
                self.assertIn(status, (-number, 130 if number == signal.SIGINT else -number))
                self.assertEqual(session.settings(), session.settings_before)
                if receiver is not None:
                    events = receiver.events()
                    self.assertEqual(stops_and_continues(events), ["start", "stop"])
                    # The clock went on while the terminal took nothing.
                    ticks = [at for kind, at in events if kind == "tick"]
                    self.assertLess(max(intervals(ticks)), tick_seconds(120) * 1.5)
                session.close()

    def stall(self, session):
        """Redraws the block until the terminal's output is full, and on for
        a second and a half, so that a redraw waits for it: every resize
        draws the block whole again, and nobody reads."""
        deadline = time.monotonic() + 30
        sizes = ((100, 30), (90, 28))
        pending, turn, full_since = 0, 0, None
        while full_since is None or time.monotonic() < full_since + 1.5:
            self.assertLess(time.monotonic(), deadline, "the terminal's output never filled up")
            session.resize(*sizes[turn % 2])
            turn += 1
            time.sleep(0.01)
            now = session.pending_output()
            if now != pending or now < 1000:
                full_since = None
            elif full_since is None:
                full_since = time.monotonic()
            pending = now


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
