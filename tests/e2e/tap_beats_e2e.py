"""End-to-end tests of the tap mode's beats: the tempo of taps numbered by
their beats as the program shows it, the beat light on the fit's beats, and
Alt with a key as one tap. The built program runs on a pseudo-terminal that
is its controlling terminal; the taps are sent at chosen moments.

The binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 tap_beats_e2e.py TapBeatsTest.test_name`.
"""

import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tap_pty import TapProgram  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
# A drawing of the count's line with the beat light on: "3 *  120.0 ...".
LIGHT_ON = re.compile(rb"\x1b\[K(\d+) \*  \d+\.\d")
# The count's line with the light, on or off.
LIGHT = re.compile(rb"\x1b\[K(\d+) [ *]  \d+\.\d")


def numbered(times):
    """The beat of each tap as the tap mode numbers them at `beat` seconds a
    beat: from the fifth tap on, a tap within a quarter beat of the last is
    no beat (None), an interval within a quarter beat of two or more beats
    spans them, any other one beat."""
    def at(beat):
        beats, last = [0], times[0]
        for t in times[1:]:
            span = 1
            if len(times) >= 5:
                x = (t - last) / beat
                whole = round(x)
                span = 0 if x < 0.25 else whole if whole >= 2 and abs(x - whole) <= 0.25 else 1
            if span == 0:
                beats.append(None)
            else:
                beats.append(max(b for b in beats if b is not None) + span)
                last = t
        return beats
    return at


def fitted(times, beats):
    """The least-squares line of the times against their beats: (seconds per
    beat, the time it gives beat 0)."""
    points = [(b, t) for b, t in zip(beats, times) if b is not None]
    mean_b = sum(b for b, _ in points) / len(points)
    mean_t = sum(t for _, t in points) / len(points)
    slope = (sum((b - mean_b) * (t - mean_t) for b, t in points)
             / sum((b - mean_b) ** 2 for b, _ in points))
    return slope, mean_t - slope * mean_b


def tap_mode_fit(times):
    """The tap mode's rule for a count without a change or a drift: the
    taps numbered at the estimate so far, and numbered again at the new
    estimate until the numbers stand. Returns the beats and the line."""
    beat = times[1] - times[0]
    beats = None
    for count in range(2, len(times) + 1):
        number = numbered(times[:count])
        for _ in range(4):
            again = number(beat)
            if again == beats:
                break
            beats = again
            beat, _ = fitted(times[:count], beats)
    return beats, fitted(times, beats)


class TapBeatsTest(unittest.TestCase):
    def start(self, *arguments, **options):
        program = TapProgram(BINARY, arguments, **options)
        self.addCleanup(program.close)
        program.wait_for_text(b"tap to start")
        return program

    @staticmethod
    def send_at(program, moments, keys=(b" ",)):
        """Sends a key at each moment, in seconds from now; returns the
        monotonic times they were sent at."""
        now = time.monotonic()
        return [now + sent for sent in program.tap_at(moments, keys)]

    def test_the_tempo_shown_is_the_fit_of_the_taps_against_their_beats(self):
        # Jittered taps at 120 BPM with a double key after the fifth and a
        # missed tap after the eighth: 11 keys, 10 beats of 11.
        offsets = [0.004, -0.011, 0.013, -0.006, 0.0, 0.009, -0.014, 0.007, 0.012, -0.008]
        beat_times = [i * 0.5 + offsets[i] for i in range(10)]
        beat_times = beat_times[:8] + [t + 0.5 for t in beat_times[8:]]
        moments = sorted(beat_times + [beat_times[4] + 0.040])
        for attempt in range(3):
            program = self.start()
            sent = self.send_at(program, moments)
            shown = program.wait_for(
                lambda out: (c := program.last_count()) and c[2] == 10 and c, "10 taps")
            time.sleep(0.2)
            beats, (seconds_per_beat, _) = tap_mode_fit(sent)
            self.assertEqual(beats[-1], 10, "the missed tap spans two beats")
            self.assertIsNone(beats[5], "the double key is no beat")
            self.assertIn(b"from 10 taps, 1 ignored", program.output())
            expected = 60 / seconds_per_beat
            # Every key a beat of its own would be far off.
            every_key, _ = fitted(sent, list(range(len(sent))))
            self.assertGreater(abs(60 / every_key - expected), 5)
            program.send(b"q")
            program.status()
            # A busy machine may read a tap late: only the third miss fails.
            if abs(float(shown[0]) - expected) <= 0.1 or attempt == 2:
                self.assertAlmostEqual(float(shown[0]), expected, delta=0.1)
                break

    def test_the_light_is_on_at_the_fits_beats_and_sleeps_between_them(self):
        # Eight taps at 120 BPM, then the light alone until 20 s: the light
        # comes on within the first tenth of every beat of the fit's line
        # (how close to the beat, bench/tap_latency.py measures), with the
        # beat's number in the bar, and the program wakes for nothing but
        # the light between beats.
        for attempt in range(3):
            program = self.start("--reset=30")
            sent = self.send_at(program, [i * 0.5 for i in range(8)])
            _, (seconds_per_beat, first_beat) = tap_mode_fit(sent)
            time.sleep(0.75)
            wakes_before = self.wakes(program.process.pid)
            quiet_start = time.monotonic()
            time.sleep(sent[0] + 20 - time.monotonic())
            quiet = time.monotonic() - quiet_start
            wakes = self.wakes(program.process.pid) - wakes_before
            program.send(b"q")
            program.status()
            lit = {}
            for match in LIGHT_ON.finditer(program.output()):
                arrived = next(t for t, length in program.arrivals if length >= match.end())
                beat = round((arrived - first_beat) / seconds_per_beat)
                lit.setdefault(beat, arrived - (first_beat + beat * seconds_per_beat))
                self.assertEqual(int(match.group(1)), beat % 4 + 1, "the beat's number in the bar")
            # Two wakes a beat, the light on and off; a loop would be many.
            self.assertLessEqual(wakes, 2 * quiet / seconds_per_beat + 4)
            self.assertEqual(sorted(lit), list(range(1, len(lit) + 1)), "every beat lit once")
            self.assertGreaterEqual(len(lit), 39, "a light at every beat of 20 s")
            # A busy machine may wake the program late: only the third miss fails.
            within = all(-0.001 <= offset < 0.1 * seconds_per_beat for offset in lit.values())
            if within or attempt == 2:
                break
        self.assertTrue(within, sorted(lit.values()))

    def test_the_light_counts_the_bar_of_the_meter(self):
        # Taps at 120 BPM, then the light alone: each beat is numbered in its
        # bar of --meter, counted in beats of --beat, the count's first tap
        # on a 1 (--meter=3/4: 1 2 3 1 2 3 ...).
        for arguments, bar in ((("--meter=3/4",), 3), (("--meter=6/8", "--beat=1/4d"), 2),
                               ((), 4)):
            with self.subTest(arguments=arguments):
                program = self.start("--reset=30", *arguments)
                sent = self.send_at(program, [i * 0.5 for i in range(4)])
                program.wait_for_taps(4)
                time.sleep(2.6)
                program.send(b"q")
                program.status()
                _, (seconds_per_beat, first_beat) = tap_mode_fit(sent)
                counted = {}
                for match in LIGHT_ON.finditer(program.output()):
                    arrived = next(t for t, length in program.arrivals if length >= match.end())
                    beat = round((arrived - first_beat) / seconds_per_beat)
                    counted.setdefault(beat, int(match.group(1)))
                self.assertGreaterEqual(len(counted), bar + 2, counted)
                self.assertEqual(counted, {beat: beat % bar + 1 for beat in counted})

    @staticmethod
    def wakes(pid):
        """How often the program has slept and been woken so far."""
        with open(f"/proc/{pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
        return int(fields["voluntary_ctxt_switches"])

    def test_the_light_stops_when_the_pause_ends_the_count(self):
        program = self.start("--reset=1")
        self.send_at(program, [0, 0.5, 1.0])
        program.wait_for_text(b"paused: the next tap starts a new count")
        time.sleep(0.3)
        paused = program.output()
        end = paused.rindex(b"paused: the next tap starts a new count")
        self.assertNotRegex(paused[paused.rindex(b"\x1b[K", 0, end):end], LIGHT)
        time.sleep(1.0)
        self.assertEqual(program.output(), paused, "nothing drawn while paused")

    def test_no_light_with_no_light_or_a_terminal_that_moves_no_cursor(self):
        for arguments, term in ((("--no-light",), "xterm"), ((), "dumb")):
            with self.subTest(arguments=arguments, term=term):
                program = self.start(*arguments, environment={"TERM": term})
                self.send_at(program, [0, 0.5, 1.0])
                program.wait_for_taps(3)
                drawn = program.output()
                time.sleep(1.2)
                self.assertEqual(program.output(), drawn, "nothing drawn between taps")
                self.assertNotRegex(drawn, LIGHT)
                self.assertRegex(drawn, rb"(\x1b\[K|\n)\d+\.\d \+/- \d+\.\d BPM from 3 taps")

    def test_alt_with_a_key_is_one_tap_and_a_lone_esc_starts_over(self):
        program = self.start()
        self.send_at(program, [i * 0.5 for i in range(6)], keys=(b"\x1bx", b" ", b"\x1b["))
        program.wait_for_taps(6)
        time.sleep(0.3)
        self.assertEqual(program.last_count()[3], 6, "one tap each")
        mark = program.mark()
        program.send(b"\x1b")
        program.wait_for_text(b"tap to start", since=mark)


    def test_samples_is_refused_naming_window(self):
        for arguments in (["--tap", "--samples=4"], ["--tap", "--samples", "4"]):
            with self.subTest(arguments=arguments):
                result = subprocess.run([BINARY, *arguments], capture_output=True, timeout=30)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr, b"bpmdelay: unknown option '--samples': the tap "
                                                b"mode's window of beats is --window=N (try "
                                                b"'bpmdelay --help')\n")


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
