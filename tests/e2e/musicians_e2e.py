"""End-to-end tests of the musicians' questions: setlists with songs' names
and comments, the tempo of a delay time, delays in samples, the beat that a
tempo counts, the bars of a meter and swung pairs, in text, CSV and JSON,
each value held to musicians_model (exact rationals), in the pipe mode, the
line mode and the tap mode.

The binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 musicians_e2e.py SetlistTest.test_name`.
"""

import csv
import io
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import musicians_model as musicians  # noqa: E402
import number_model as model  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
ENGINES = (("coprocessor", {}), ("emulation", {"87": "N"}))
UTF8 = {"LC_ALL": "C.UTF-8"}


def run(arguments, given="", engine=None, binary=None):
    environment = {name: value for name, value in os.environ.items() if name != "87"}
    environment.update(engine or {})
    return subprocess.run([binary or BINARY, *arguments], input=given, env=environment,
                          capture_output=True, text=True, timeout=120)


def answered(test, arguments, given="", engine=None):
    result = run(arguments, given, engine)
    test.assertEqual((result.returncode, result.stderr), (0, ""), arguments)
    return result.stdout


def csv_table(text):
    return list(csv.reader(io.StringIO(text)))


def json_lines(text):
    return [json.loads(line, parse_int=str, parse_float=str) for line in text.splitlines()]


def first_difference(expected, got):
    for i, (e, g) in enumerate(zip(expected, got)):
        if e != g:
            return f"row {i + 1}: expected {e}, got {g}"
    return f"{len(expected)} rows expected, {len(got)} got"


def whole_and_random_tempos(seed, count=150):
    """Every whole tempo from 1 to 300, and random decimals in the range."""
    rng = random.Random(seed)
    tempos = [str(bpm) for bpm in range(1, 301)]
    tempos += [f"{rng.uniform(1, 400):.{rng.randint(1, 3)}f}" for _ in range(count)]
    tempos += [f"{rng.uniform(400, 32764):.{rng.randint(1, 2)}f}" for _ in range(count // 5)]
    return tempos


def samples_of(value):
    """A JSON object of samples, in the order of the rates."""
    return list(value.values()) if value else []


def json_as_rows(answer):
    """The CSV rows that say what one JSON object of a tempo says."""
    tempo = answer["tempo"]
    rows = [[tempo, n["note"], n["kind"], n["ms"], *samples_of(n.get("samples"))]
            for n in answer["notes"]]
    for preset in answer.get("reverb", []):
        for part, key in (("pre-delay", "pre_delay"), ("decay", "decay"), ("total", "total")):
            rows.append([tempo, preset["preset"], part, preset[key + "_ms"],
                         *samples_of(preset.get(key + "_samples"))])
    for bar in answer.get("bars", []):
        bars = bar["bars"]
        rows.append([tempo, bar["meter"], f"{bars} bar" + ("s" if bars != "1" else ""), bar["ms"],
                     *samples_of(bar.get("samples"))])
    for pair in answer.get("swing", []):
        for part in musicians.SWING_PARTS:
            rows.append([tempo, pair["note"], "swing " + part, pair[part + "_ms"],
                         *samples_of(pair.get(part + "_samples"))])
    return rows


# A number with the unit after it, as the text writes it.
TEXT_VALUE = re.compile(r"(-?[0-9.]+(?:E[+-][0-9]+)?) +(ms|Hz|BPM|samples at [0-9.]+ kHz)")


def text_values(block):
    """[(number, unit)] of a text block after its heading, in their order."""
    return [match.groups() for line in block[1:] for match in TEXT_VALUE.finditer(line)]


def csv_values(rows, rates):
    """The same from CSV rows: each time and its samples."""
    units = [f"samples at {musicians.rate_label(rate)}" for rate in rates]
    return [pair for row in rows for pair in [(row[3], "ms")] + list(zip(row[4:], units))]


def text_blocks(text):
    return [block.splitlines() for block in text.split("\n\n")] if text else []


class AddedAnswersTest(unittest.TestCase):
    """Samples, the beat, meters and swing at every whole tempo from 1 to 300
    and random decimals, in every format, against the model."""

    # (options, the model's keywords)
    CASES = (
        (["--notes=all", "--sample-rate=44.1k,48k,8008", "--reverb", "--meter=7/8",
          "--swing=66"],
         dict(notes=model.all_notes(), rates=(44100, 48000, 8008), reverb=True, meter=(7, 8),
              swing=66)),
        (["--notes=all", "--beat=1/4d", "--meter=6/8", "--swing=57", "--sample-rate=192k",
          "--reverb", "--places=1"],
         dict(notes=model.all_notes(), beat=(1, 4, "dotted"), meter=(6, 8), swing=57,
              rates=(192000,), reverb=True, places=1)),
        (["--notes=1/4,1/8d,3/4,1/16t,1024/1", "--beat=1/2", "--meter=12/8",
          "--sample-rate=768k,8k", "--swing=75", "--places=2"],
         dict(notes=((1, 4, "straight"), (1, 8, "dotted"), (3, 4, "straight"),
                     (1, 16, "triplet"), (1024, 1, "straight")),
              beat=(1, 2, "straight"), meter=(12, 8), rates=(768000, 8000), swing=75, places=2)),
        (["--beat=1/8t", "--meter=5/4", "--swing=50"],
         dict(notes=[(1, d, "straight") for d in (4, 8, 16, 32, 64)], beat=(1, 8, "triplet"),
              meter=(5, 4), swing=50)),
    )

    def test_the_csv_matches_the_model(self):
        for number, (options, keywords) in enumerate(self.CASES):
            tempos = whole_and_random_tempos(number)
            given = "".join(t + "\n" for t in tempos)
            expected = [row for t in tempos for row in musicians.Tempo(t, **keywords).csv_rows()]
            header = ["tempo", "note", "kind", "ms"] + [
                f"samples_{rate}" for rate in keywords.get("rates", ())]
            for engine_name, engine in ENGINES:
                with self.subTest(options=options, engine=engine_name):
                    table = csv_table(answered(self, [*options, "--format=csv"], given, engine))
                    self.assertEqual(table[0], header)
                    self.assertEqual(table[1:], expected, first_difference(expected, table[1:]))

    def test_the_text_and_the_json_say_what_the_csv_says(self):
        for number, (options, keywords) in enumerate(self.CASES):
            tempos = whole_and_random_tempos(number, 30)
            given = "".join(t + "\n" for t in tempos)
            rates = keywords.get("rates", ())
            with self.subTest(options=options):
                rows = csv_table(answered(self, [*options, "--format=csv"], given))[1:]
                each = len(rows) // len(tempos)
                answers = json_lines(answered(self, [*options, "--format=json"], given))
                from_json = [row for answer in answers for row in json_as_rows(answer)]
                self.assertEqual(from_json, rows, first_difference(rows, from_json))
                blocks = text_blocks(answered(self, options, given))
                self.assertEqual(len(blocks), len(tempos))
                for i, (block, answer) in enumerate(zip(blocks, answers)):
                    self.assertEqual(block[0], answer["tempo"] + " BPM")
                    expected = csv_values(rows[i * each:(i + 1) * each], rates)
                    self.assertEqual(text_values(block), expected, block)

    def test_the_answers_musicians_asked_for(self):
        cases = (
            (["--swing=66", "120"], ["1/8 swing 66% pair 500 ms long 330 ms short 170 ms"]),
            (["--notes=1/4", "--sample-rate=48k,44.1k", "120"],
             ["1/4 500 ms 24000 samples at 48 kHz 22050 samples at 44.1 kHz"]),
            (["--beat=1/4d", "--notes=1/8", "120"], ["1/8 167 ms"]),
            (["--meter=7/8", "120"], ["1 bar of 7/8 1750 ms", "2 bars of 7/8 3500 ms",
                                      "4 bars of 7/8 7000 ms"]),
            (["--meter=6/8", "--beat=1/4d", "120"], ["1 bar of 6/8 1000 ms"]),
            (["--notes=1/4,1/8,1/8d,1/4t", "375ms"],
             ["1/4 160 BPM", "1/8 80 BPM", "1/8 dotted 120 BPM", "1/4 triplet 106.7 BPM"]),
        )
        for arguments, lines in cases:
            with self.subTest(arguments=arguments):
                shown = [" ".join(line.split()) for line in answered(self, arguments).splitlines()]
                for line in lines:
                    self.assertIn(line, shown)

    def test_a_sample_half_way_goes_to_the_even_count(self):
        # 62.5 ms is 500.5 samples at 8008 Hz and 501.5 at 8024 Hz; a 1/16
        # note at 120 BPM, 125 ms, is 5512.5 samples at 44.1 kHz.
        table = csv_table(answered(self, ["--format=csv", "--notes=1/32,1/16",
                                          "--sample-rate=8008,8024,44.1k", "120"]))
        self.assertEqual(table[1], ["120", "1/32", "straight", "62", "500", "502", "2756"])
        self.assertEqual(table[2], ["120", "1/16", "straight", "125", "1001", "1003", "5512"])
        for delay in (Fraction(125, 2), Fraction(125)):
            for rate in (8008, 8024, 44100):
                self.assertEqual(musicians.samples(delay, rate),
                                 musicians.exact_samples(delay, rate))

    def test_the_parts_add_up_in_milliseconds_and_in_samples(self):
        options, keywords = self.CASES[0]
        for tempo in whole_and_random_tempos(9, 50):
            answer = musicians.Tempo(tempo, **keywords)
            for rows, whole, parts in ((answer.reverb, "total", ("pre-delay", "decay")),
                                       (answer.swing, "pair", ("long", "short"))):
                groups = {}
                for name, part, ms, counts in rows:
                    groups.setdefault(name, {})[part] = [Fraction(ms)] + [int(c) for c in counts]
                for name, group in groups.items():
                    added = [a + b for a, b in zip(group[parts[0]], group[parts[1]])]
                    self.assertEqual(added, group[whole], (tempo, name))

    def test_every_column_of_samples_is_aligned(self):
        text = answered(self, ["--notes=all", "--sample-rate=44.1k,768k", "--reverb",
                               "--meter=4/4", "--swing=60", "1", "32764", "97.3"])
        for block in text_blocks(text):
            ends = {}
            for line in block[1:]:
                # Each count's end, by the kind or part it follows and its rate.
                label = ""
                for match in re.finditer(r"(dotted|triplet|pre-delay|decay|total|pair|long|short)"
                                         r"|(\d+) samples at ([0-9.]+) kHz", line):
                    if match.group(1):
                        label = match.group(1)
                        continue
                    group = "bars" if "bar" in line else "reverb" if "pre-delay" in line else ""
                    ends.setdefault((group, label, match.group(3)), set()).add(match.end(2))
            for key, at in ends.items():
                self.assertEqual(len(at), 1, (key, block))


def random_delay_times(seed, count):
    """Delay times from 1 ms to 10 s, spread evenly in their logarithm, with
    up to three places."""
    rng = random.Random(seed)
    times = []
    for _ in range(count):
        value = 10 ** rng.uniform(0, 4)
        times.append(f"{value:.{rng.randint(0, 3)}f}")
    return times


class DelayTimeTest(unittest.TestCase):
    """The tempos of a delay time, against the model, and fed back."""

    def test_every_tempo_matches_the_model_in_every_format(self):
        notes = model.all_notes() + [(3, 4, "straight"), (1, 1024, "triplet"),
                                     (1024, 1, "dotted")]
        times = [str(n) for n in range(1, 301)] + random_delay_times(1, 200)
        given = "".join(t + "ms\n" for t in times)
        for beat, places in (((1, 4, "straight"), 1), ((1, 4, "dotted"), 0),
                             ((1, 2, "straight"), 3), ((1, 8, "triplet"), 2)):
            options = [f"--notes={','.join(f'{a}/{b}{model.KIND_SUFFIXES[k]}' for a, b, k in notes)}",
                       f"--beat={beat[0]}/{beat[1]}{model.KIND_SUFFIXES[beat[2]]}",
                       f"--tempo-places={places}"]
            expected = {t: musicians.delay_time_tempos(t, notes, places, beat) for t in times}
            for engine_name, engine in ENGINES:
                with self.subTest(beat=beat, places=places, engine=engine_name):
                    rows = csv_table(answered(self, [*options, "--format=csv"], given, engine))
                    want = [[tempo, note, kind, model.shown(musicians.delay_time(t + ""))]
                            for t in times for note, kind, tempo, _ in expected[t]]
                    self.assertEqual(rows[1:], want, first_difference(want, rows[1:]))
            answers = json_lines(answered(self, [*options, "--format=json"], given))
            blocks = text_blocks(answered(self, options, given))
            with self.subTest(beat=beat, places=places, formats="text and JSON"):
                self.assertEqual(len(answers), len(times))
                for t, answer, block in zip(times, answers, blocks):
                    ms = model.shown(musicians.delay_time(t))
                    self.assertEqual(answer["ms"], ms)
                    self.assertEqual(block[0], ms + " ms")
                    got = [(x["note"], x["kind"], x["tempo"], x["in_range"]) for x in answer["tempos"]]
                    self.assertEqual(got, [(n, k, s, r) for n, k, s, r in expected[t]])
                    lines = [line.split() for line in block[1:]]
                    self.assertEqual([(w[0], w[-5] if w[-1] == "range" else w[-2],
                                       w[-1] != "range") for w in lines],
                                     [(n, s, r) for n, _, s, r in expected[t]])

    def test_each_tempo_shown_gives_the_delay_time_back_for_every_note_value(self):
        notes = model.all_notes()
        times = random_delay_times(2, 1000)
        for numerator, denominator, kind in notes:
            note = f"{numerator}/{denominator}{model.KIND_SUFFIXES[kind]}"
            places = random.Random(note).randint(0, 3)
            with self.subTest(note=note, places=places):
                rows = csv_table(answered(self, [f"--notes={note}", f"--tempo-places={places}",
                                                 "--format=csv"],
                                          "".join(t + "ms\n" for t in times)))[1:]
                shown = [(t, row[0]) for t, row in zip(times, rows)
                         if 1 <= Fraction(row[0]) <= 32764]
                self.assertGreater(len(shown), 100)
                back = csv_table(answered(self, [f"--notes={note}", "--places=2",
                                                 "--format=csv"],
                                          "".join(tempo + "\n" for _, tempo in shown)))[1:]
                quarters = model.quarters(numerator, denominator, kind)
                for (typed, tempo), row in zip(shown, back):
                    time = musicians.delay_time(typed)
                    shown_tempo = Fraction(tempo)
                    # Half a unit of the last place shown: the places asked
                    # for, or fewer where seven digits cut them.
                    whole_digits = len(tempo.split(".")[0])
                    half = Fraction(1, 2) / 10 ** min(places, max(0, 7 - whole_digits))
                    margin = half + shown_tempo / 2 ** 22
                    exact = 60000 * quarters / time
                    self.assertLessEqual(abs(exact - shown_tempo), margin, (typed, tempo))
                    delay = Fraction(row[3])
                    bound = Fraction(1, 200) + time * (2 * margin / shown_tempo + Fraction(1, 2 ** 20))
                    self.assertLessEqual(abs(delay - time), bound, (typed, tempo, row[3]))

    def test_a_time_out_of_its_range_or_not_a_number_is_refused_by_its_line(self):
        result = run(["--notes=1/4"], "0ms\n-5 ms\n1E10ms\n0.0009ms\n375x ms\n375ms\n")
        self.assertEqual(result.returncode, 1)
        error = "Error: a delay time must be between 0.001 and 1000000000 ms"
        self.assertEqual(result.stderr.splitlines(), [
            f"bpmdelay: line 1: 0ms: {error}", f"bpmdelay: line 2: -5 ms: {error}",
            f"bpmdelay: line 3: 1E10ms: {error}", f"bpmdelay: line 4: 0.0009ms: {error}",
            "bpmdelay: line 5: 375x ms: only '375' is a number, 'x ms' is not"])
        self.assertEqual(result.stdout, "375 ms\n1/4  160 BPM\n")

    def test_a_tempo_outside_the_range_is_marked_in_every_format(self):
        arguments = ["--notes=1/1,1/4", "1ms"]
        self.assertEqual(answered(self, arguments),
                         "1 ms\n1/1  240000 BPM  out of range\n1/4   60000 BPM  out of range\n")
        self.assertEqual(json_lines(answered(self, [*arguments, "--format=json"]))[0]["tempos"][0],
                         {"note": "1/1", "kind": "straight", "tempo": "240000", "in_range": False})
        self.assertEqual(csv_table(answered(self, [*arguments, "--format=csv"]))[1],
                         ["240000", "1/1", "straight", "1"])


# Twenty songs as a setlist file is kept: a byte order mark at its start
# and where files were joined with cat (before a comment, a named line and a
# blank line), names with and without a colon, comments, BPM in any case,
# blank lines, a delay time, and one line that is no tempo.
SETLIST = """\ufeff# Saturday at the Crown
Wonderwall 87
Take 5 174 # in five

Hey Jude: 74
Superstition 100 BPM
Billie Jean 117bpm
Seven Nation Army: 124 # no capo
Smells Like Teen Spirit 117
\ufeff   # second set
F\u00fcr Elise 72.5
Echo on the bridge 375ms
Hotel California 74 bpm
Come Together: 82
\ufeffGet Lucky 116 # four on the floor
Sweet Child O' Mine 125
Back in Black 94 BPM
\ufeff
"Everybody, Wants" 120
Uptown Funk 115
Ballad 1O0
C# Blues 96
Take the A Train 165 # swing it
"""
# (name, tempo or delay time, line) of every good line.
SONGS = (
    ("Wonderwall", "87", 2), ("Take 5", "174", 3), ("Hey Jude", "74", 5),
    ("Superstition", "100", 6), ("Billie Jean", "117", 7), ("Seven Nation Army", "124", 8),
    ("Smells Like Teen Spirit", "117", 9), ("F\u00fcr Elise", "72.5", 11),
    ("Echo on the bridge", "375ms", 12), ("Hotel California", "74", 13),
    ("Come Together", "82", 14), ("Get Lucky", "116", 15), ("Sweet Child O' Mine", "125", 16),
    ("Back in Black", "94", 17), ('"Everybody, Wants"', "120", 19), ("Uptown Funk", "115", 20),
    ("C# Blues", "96", 22), ("Take the A Train", "165", 23),
)
BAD_LINE = "bpmdelay: line 21: Ballad 1O0: not a number\n"


class SetlistTest(unittest.TestCase):
    """A setlist with names, and what a line or an argument may say."""

    def run_file(self, options):
        with tempfile.TemporaryFile("w+", encoding="utf-8") as f:
            f.write(SETLIST)
            f.seek(0)
            environment = dict(os.environ, **UTF8)
            return subprocess.run([BINARY, *options], stdin=f, env=environment,
                                  capture_output=True, text=True, timeout=60)

    def test_every_song_of_a_setlist_file_is_answered_with_its_name_in_every_format(self):
        self.assertEqual(len(SONGS) + 1, 19)  # and the bad line: 19 songs, 20 lines of music
        options = ["--notes=1/4,1/8d"]
        for form in ("text", "csv", "json"):
            with self.subTest(format=form):
                result = self.run_file([*options, f"--format={form}"])
                self.assertEqual((result.returncode, result.stderr), (1, BAD_LINE))
                if form == "text":
                    headings = [block[0] for block in text_blocks(result.stdout)]
                    self.assertEqual(headings, [f"{name}: {t[:-2]} ms" if t.endswith("ms")
                                                else f"{name}: {t} BPM" for name, t, _ in SONGS])
                elif form == "csv":
                    rows = csv_table(result.stdout)
                    self.assertEqual(rows[0], ["tempo", "note", "kind", "ms"])
                    names = [row for row in rows[1:] if row[2] == "name"]
                    self.assertEqual(names, [["" if t.endswith("ms") else t, name, "name",
                                              t[:-2] if t.endswith("ms") else ""]
                                             for name, t, _ in SONGS])
                    # Each name row is followed by its tempo's two rows.
                    self.assertEqual(len(rows), 1 + 3 * len(SONGS))
                else:
                    answers = json_lines(result.stdout)
                    self.assertEqual([(a["name"], a.get("tempo", a.get("ms"))) for a in answers],
                                     [(name, t.removesuffix("ms")) for name, t, _ in SONGS])

    def test_the_numbers_are_those_of_the_bare_tempos(self):
        named = csv_table(self.run_file(["--format=csv", "--notes=all"]).stdout)
        bare = csv_table(answered(self, ["--format=csv", "--notes=all"],
                                  "".join(t + "\n" for _, t, _ in SONGS)))
        self.assertEqual([row for row in named if row[2] != "name"], bare)

    def test_a_line_or_an_argument_reads_its_name_unit_and_comment(self):
        # (given, the heading it is answered with, or its message)
        cases = (
            ("Take 5 174", "Take 5: 174 BPM"),
            ("Hey Jude: 74", "Hey Jude: 74 BPM"),
            ("92.5 # capo 2", "92.5 BPM"),
            ("140 BPM", "140 BPM"),
            ("140 bpm # the program's own heading", "140 BPM"),
            ("Song: 140 BPM", "Song: 140 BPM"),
            ("C#m 96", "C#m: 96 BPM"),
            ("375 MS", "375 ms"),
            ("Echo: 437.5ms", "Echo: 437.5 ms"),
            ("120 5", "bpmdelay: 120 5: only '120' is a number, '5' is not"),
            ("Track #5 120", "bpmdelay: Track #5 120: not a number"),
            ("Wonderwall", "bpmdelay: Wonderwall: not a number"),
            ("Slow one 0", "bpmdelay: Slow one 0: Error: BPM must be between 1 and 32764"),
            ("Fast one 40000 BPM",
             "bpmdelay: Fast one 40000 BPM: Error: BPM must be between 1 and 32764"),
        )
        for given, shown in cases:
            with self.subTest(given=given):
                result = run(["--notes=1/4", given], engine=UTF8)
                answer = result.stderr if shown.startswith("bpmdelay: ") else result.stdout
                self.assertEqual(answer.splitlines()[0], shown)
                self.assertEqual(result.returncode, 1 if shown.startswith("bpmdelay: ") else 0)
                piped = run(["--notes=1/4"], given + "\n", UTF8)
                self.assertEqual(piped.stdout, result.stdout)
                self.assertEqual(piped.stderr, result.stderr.replace(": ", ": line 1: ", 1))

    def test_the_program_reads_its_own_headings_back(self):
        given = "Wonderwall 87\nTake 5 174\n100.5\nEcho: 375ms\n"
        headings = [b[0] for b in text_blocks(answered(self, ["--notes=1/4"], given))]
        again = [b[0] for b in text_blocks(answered(self, ["--notes=1/4"],
                                                    "".join(h + "\n" for h in headings)))]
        self.assertEqual(again, headings)

    def test_a_name_is_outside_text_escaped_and_cut_in_every_format(self):
        cases = (
            ("Bad\x1b[31m Red 120", "Bad\\x1b[31m Red"),
            ("\u202eevil 120", "\\u{202e}evil"),
            ("N" * 100 + " 120", "N" * 64 + "..."),
            ('Say "hi", \\ 120', 'Say "hi", \\'),
        )
        for given, name in cases:
            with self.subTest(given=given):
                text = answered(self, [given], engine=UTF8)
                self.assertEqual(text.splitlines()[0], f"{name}: 120 BPM")
                self.assertTrue(all(0x20 <= ord(c) < 0x7f or c == "\n" for c in text), text)
                answer = json_lines(answered(self, ["--format=json", given], engine=UTF8))[0]
                self.assertEqual(answer["name"], name)
                rows = csv_table(answered(self, ["--format=csv", given], engine=UTF8))
                self.assertEqual(rows[1], ["120", name, "name", ""])
        # Outside a UTF-8 locale every byte beyond ASCII is escaped.
        self.assertEqual(answered(self, ["F\u00fcr Elise 72"], engine={"LC_ALL": "C"})
                         .splitlines()[0], "F\\xc3\\xbcr Elise: 72 BPM")

    def test_a_named_csv_keeps_every_column_and_an_unnamed_one_today_s(self):
        options = ["--format=csv", "--notes=1/4", "--hz", "--sample-rate=48k", "--reverb"]
        rows = csv_table(answered(self, options, "Song 120\n120\n"))
        self.assertEqual(rows[0], ["tempo", "note", "kind", "ms", "hz", "samples_48000"])
        self.assertEqual(rows[1], ["120", "Song", "name", "", "", ""])
        self.assertTrue(all(len(row) == 6 for row in rows))
        unnamed = [row for row in rows[2:] if row[1] != "Song"]
        self.assertEqual(rows[2:2 + 13], unnamed[:13])
        self.assertEqual(answered(self, ["--format=csv"], "120\n"),
                         "tempo,note,kind,ms\n" + "".join(
                             f"120,1/{d},straight,{ms}\n" for d, ms in
                             ((4, 500), (8, 250), (16, 125), (32, 62), (64, 31))))


class OtherModesTest(unittest.TestCase):
    """The line mode and the tap mode take the options where they make
    sense."""

    def test_the_line_mode_answers_named_lines_and_delay_times(self):
        from line_mode_e2e import HINT, PROMPT, Terminal
        terminal = Terminal(["--notes=1/4", "--sample-rate=48k"])
        self.addCleanup(terminal.close)
        terminal.wait_for(HINT + PROMPT)
        terminal.type(b"Wonderwall 87 # opener\n")
        terminal.wait_for(b"Wonderwall: 87 BPM\r\n1/4  690 ms  33103 samples at 48 kHz\r\n"
                          + PROMPT)
        terminal.type(b"375ms\n")
        terminal.wait_for(b"375 ms\r\n1/4  160 BPM\r\n" + PROMPT)
        terminal.type(b"\x04")
        self.assertEqual(terminal.process.wait(timeout=10), 0)

    def test_the_tap_mode_answers_with_samples_bars_swing_and_its_beat(self):
        from tap_pty import ERASED, TapProgram
        options = ["--beat=1/4d", "--meter=6/8", "--swing=60", "--sample-rate=44.1k",
                   "--notes=1/8,1/4d", "--tempo-places=2"]
        for form in ("text", "csv", "json"):
            with self.subTest(format=form):
                program = TapProgram(BINARY, [*options, f"--format={form}"], job_control=True,
                                     stdout="pipe")
                self.addCleanup(program.close)
                program.wait_for_text(b"tap to start")
                program.tap_at([i * 0.6 for i in range(5)])
                shown = program.wait_for_taps(5)
                if form == "text":
                    # The block shows the bars and the swung pairs as they come.
                    program.wait_for_text(b"1 bar of 6/8")
                program.send(b"\r")
                self.assertEqual(program.status(), 0)
                program.wait_for_end(ERASED)
                expected = subprocess.run([BINARY, *options, f"--format={form}", shown],
                                          capture_output=True, timeout=30, check=True).stdout
                self.assertEqual(program.stdout(), expected)


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
