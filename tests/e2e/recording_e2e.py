"""End-to-end test: the tempo of a recording, found by an audio tempo
detector, answered by the program at the end of the pipe

    sox TRACK -t raw -r 44100 -e float -c 1 - | bpm | bpmdelay OPTIONS

as the man page shows it. The recording is a click track made with sox; `bpm`
comes from Debian's bpm-tools. Skipped where either is missing. The binary
comes from the BPMDELAY_BINARY environment variable.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BINARY = os.environ.get("BPMDELAY_BINARY", "")

# How far the detector may miss a steady click track's tempo, in BPM.
DETECTION_TOLERANCE = 0.5
# Each note value of --notes=all and its length in quarter notes.
ALL_NOTES = [(f"1/{d}", kind, 4 / d * factor)
             for d in (1, 2, 4, 8, 16, 32, 64, 128)
             for kind, factor in (("straight", 1), ("dotted", 3 / 2), ("triplet", 2 / 3))]


def click_track(directory, tempo, seconds=25):
    """A WAV file of 20 ms sine clicks, one a beat at the tempo."""
    path = os.path.join(directory, f"clicks-{tempo}.wav")
    beat = 60 / tempo
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", "-b", "16", path,
                    "synth", "0.02", "sine", "1000", "fade", "0", "0.02", "0.015",
                    "pad", "0", f"{beat - 0.02:.6f}", "repeat", str(int(seconds / beat) - 1)],
                   check=True, capture_output=True, timeout=60)
    return path


@unittest.skipUnless(shutil.which("sox") and shutil.which("bpm"),
                     "sox or bpm (from bpm-tools) is not installed")
class RecordingTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="bpmdelay-recording-")
        self.addCleanup(shutil.rmtree, self.directory, ignore_errors=True)

    def answer_recording(self, track, *options):
        """The program's standard output at the end of the pipe; each of the
        three must end with status 0 and bpmdelay without a message."""
        with tempfile.TemporaryFile() as sox_errors, tempfile.TemporaryFile() as bpm_errors:
            sox = subprocess.Popen(["sox", track, "-t", "raw", "-r", "44100", "-e", "float",
                                    "-c", "1", "-"], stdout=subprocess.PIPE, stderr=sox_errors)
            bpm = subprocess.Popen(["bpm"], stdin=sox.stdout, stdout=subprocess.PIPE,
                                   stderr=bpm_errors)
            sox.stdout.close()  # bpm alone reads it now
            try:
                answer = subprocess.run([BINARY, *options], stdin=bpm.stdout,
                                        capture_output=True, text=True, timeout=60)
            finally:
                bpm.stdout.close()
                statuses = (sox.wait(timeout=60), bpm.wait(timeout=60))
            sox_errors.seek(0)
            bpm_errors.seek(0)
            self.assertEqual(statuses, (0, 0), (sox_errors.read(), bpm_errors.read()))
        self.assertEqual((answer.returncode, answer.stderr), (0, ""))
        return answer.stdout

    def test_detected_tempos_of_click_tracks_give_the_delays_of_all_notes(self):
        for tempo in (96, 120, 140):
            with self.subTest(tempo=tempo):
                track = click_track(self.directory, tempo)
                lines = self.answer_recording(track, "--notes=all", "--format=json").splitlines()
                self.assertEqual(len(lines), 1, "one tempo, one object")
                answer = json.loads(lines[0])
                detected = answer["tempo"]
                self.assertAlmostEqual(detected, tempo, delta=DETECTION_TOLERANCE)
                self.assertEqual([(n["note"], n["kind"]) for n in answer["notes"]],
                                 [(note, kind) for note, kind, _ in ALL_NOTES])
                # Whole milliseconds of the tempo answered, not of the clicks'.
                for note, (name, kind, quarters) in zip(answer["notes"], ALL_NOTES):
                    self.assertAlmostEqual(note["ms"], 60000 / detected * quarters, delta=0.5001,
                                           msg=f"{name} {kind}")

    def test_the_text_table_heads_with_the_detected_tempo(self):
        track = click_track(self.directory, 120)
        lines = self.answer_recording(track, "--notes=all").splitlines()
        heading, rows = lines[0], lines[1:]
        self.assertRegex(heading, r"^[0-9]+(\.[0-9]+)? BPM$")
        detected = float(heading.split()[0])
        self.assertAlmostEqual(detected, 120, delta=DETECTION_TOLERANCE)
        # The same table as for the tempo typed as an argument.
        typed = subprocess.run([BINARY, "--notes=all", heading.split()[0]],
                               capture_output=True, text=True, timeout=10)
        self.assertEqual(rows, typed.stdout.splitlines()[1:])
        self.assertEqual([row.split()[0] for row in rows],
                         ["1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128"])
        quarter = rows[2].split()
        self.assertEqual(quarter[1:3], [str(round(60000 / detected)), "ms"])


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
