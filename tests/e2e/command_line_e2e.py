"""End-to-end tests of the command line's answers: note values, decimal
places, rates, reverb presets, the text table, CSV and JSON, each number
held to number_model, which works the program's arithmetic out in exact
rationals.

The binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 command_line_e2e.py NoteValueAnswersTest.test_name`.
"""

import csv
import io
import json
import os
import re
import subprocess
import sys
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import number_model as model  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")

# What each engine's run adds to the environment: the processor's floating
# point, and the software arithmetic that 87=N selects.
ENGINES = (("coprocessor", {}), ("emulation", {"87": "N"}))

TEMPOS = ("1", "4", "64", "100.5", "120", "32764")
# Note values beyond --notes=all: longer than a quarter, no power of two,
# the largest terms and the longest and shortest lengths they make.
NOTES_BEYOND_ALL = (
    (2, 1, "straight"), (3, 4, "straight"), (1, 5, "straight"), (1, 12, "straight"),
    (1, 256, "straight"), (1, 1024, "straight"), (1024, 1, "straight"),
    (1024, 1023, "straight"), (1024, 1, "dotted"), (1, 1024, "triplet"),
)
CSV_HEADER = ["tempo", "note", "kind", "ms", "hz"]


def run(arguments, given="", engine=None):
    """The program's run with these arguments and this standard input, on
    the coprocessor unless the engine's environment says otherwise."""
    environment = {name: value for name, value in os.environ.items() if name != "87"}
    environment.update(engine or {})
    return subprocess.run([BINARY, *arguments], input=given, env=environment,
                          capture_output=True, text=True, timeout=60)


def notes_option(notes):
    return "--notes=" + ",".join(f"{a}/{b}{model.KIND_SUFFIXES[kind]}" for a, b, kind in notes)


def csv_table(text):
    return list(csv.reader(io.StringIO(text)))


def json_lines(text):
    """Each line's object, every number kept as the text it was written as."""
    return [json.loads(line, parse_int=str, parse_float=str) for line in text.splitlines()]


def json_as_csv_rows(answer):
    """The CSV rows that say what one JSON object says."""
    rows = [[answer["tempo"], n["note"], n["kind"], n["ms"], n["hz"]] for n in answer["notes"]]
    for preset in answer["reverb"]:
        for part, key in (("pre-delay", "pre_delay_ms"), ("decay", "decay_ms"),
                          ("total", "total_ms")):
            rows.append([answer["tempo"], preset["preset"], part, preset[key], ""])
    return rows


def text_blocks(text):
    """The answers of a text output, one list of lines per tempo."""
    return [block.splitlines() for block in text.split("\n\n")] if text else []


def first_difference(expected, got):
    """The first row where two tables part, for a readable failure."""
    for i, (e, g) in enumerate(zip(expected, got)):
        if e != g:
            return f"row {i + 1}: expected {e}, got {g}"
    return f"{len(expected)} rows expected, {len(got)} got"


class NumberModelTest(unittest.TestCase):
    """The model itself, against answers the form is known to give."""

    def test_number_model_gives_the_form_s_five_delays(self):
        known = {
            "120": ["500", "250", "125", "62", "31"],
            "64": ["937", "469", "234", "117", "59"],
            "100.5": ["597", "299", "149", "75", "37"],
            "1": ["60000", "30000", "15000", "7500", "3750"],
            "32764": ["2", "1", "0", "0", "0"],
        }
        for typed, delays in known.items():
            with self.subTest(tempo=typed):
                bpm = model.tempo(typed)
                self.assertEqual([model.shown(d) for d in model.form_delays(bpm)], delays)

    def test_number_model_reads_and_bounds_a_tempo_on_the_stored_single(self):
        for typed, stored in (("100.5", "100.5"), ("1E2", "100"), ("0.99999999", "1"),
                              ("2.5D1", "25"), ("32764.0009", "32764")):
            with self.subTest(tempo=typed):
                self.assertEqual(model.shown(model.tempo(typed)), stored)
        for typed in ("0", "0.99999994", "32764.0039", "-5", "abc"):
            with self.subTest(tempo=typed):
                self.assertIsNone(model.tempo(typed))

    def test_number_model_prints_as_the_form_prints(self):
        for value, text in ((model.single(Fraction("937.499939")), " 937.4999 "),
                            (model.single(Fraction("0.1144549")), " .1144549 "),
                            (model.single(Fraction("1.5E-7")), " 1.5E-7 "),
                            (Fraction("62.5"), " 62.5 "), (Fraction(0), " 0 ")):
            with self.subTest(value=float(value)):
                self.assertEqual(model.printed(value), text)
        self.assertEqual(model.shown(Fraction(1, 2)), "0.5")


class NoteValueAnswersTest(unittest.TestCase):
    """Every note value's delay and rate and every reverb time, exactly."""

    NOTE_SETS = (("all", "--notes=all", model.all_notes()),
                 ("beyond all", notes_option(NOTES_BEYOND_ALL), NOTES_BEYOND_ALL))

    def expected_rows(self, notes, places):
        return [row for typed in TEMPOS for row in model.csv_rows(typed, notes, places)]

    def answers(self, option, places, engine, form):
        result = run([option, f"--places={places}", "--hz", "--reverb", f"--format={form}",
                      *TEMPOS], engine=engine)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        return result.stdout

    def test_csv_of_every_note_value_and_reverb_time_matches_the_model(self):
        for set_name, option, notes in self.NOTE_SETS:
            for places in (0, 1, 2):
                expected = self.expected_rows(notes, places)
                for engine_name, engine in ENGINES:
                    with self.subTest(notes=set_name, places=places, engine=engine_name):
                        table = csv_table(self.answers(option, places, engine, "csv"))
                        self.assertEqual(table[0], CSV_HEADER)
                        self.assertEqual(table[1:], expected,
                                         first_difference(expected, table[1:]))

    def test_json_says_what_the_csv_says(self):
        for set_name, option, notes in self.NOTE_SETS:
            for places in (0, 2):
                for engine_name, engine in ENGINES:
                    with self.subTest(notes=set_name, places=places, engine=engine_name):
                        rows = csv_table(self.answers(option, places, engine, "csv"))[1:]
                        answers = json_lines(self.answers(option, places, engine, "json"))
                        self.assertEqual(len(answers), len(TEMPOS))
                        for answer in answers:
                            self.assertEqual(sorted(answer), ["notes", "reverb", "tempo"])
                            self.assertEqual(len(answer["reverb"]), len(model.REVERB_PRESETS))
                        from_json = [row for a in answers for row in json_as_csv_rows(a)]
                        self.assertEqual(from_json, rows, first_difference(rows, from_json))

    def test_the_tempo_is_written_as_it_was_understood(self):
        understood = (("100.5", "100.5"), ("1E2", "100"), ("0.99999999", "1"),
                      ("2.5D1", "25"), ("0120", "120"), ("+64", "64"))
        typed = [t for t, _ in understood]
        csv_rows = csv_table(run(["--notes=1/4", "--format=csv", *typed]).stdout)[1:]
        json_tempos = [a["tempo"] for a in json_lines(run(["--format=json", *typed]).stdout)]
        table = [b[0] for b in text_blocks(run(["--notes=1/4", "--hz", *typed]).stdout)]
        block = [b[0] for b in text_blocks(run(typed).stdout)]
        for i, (text, tempo) in enumerate(understood):
            with self.subTest(tempo=text):
                self.assertEqual(model.shown(model.tempo(text)), tempo)
                self.assertEqual(csv_rows[i][0], tempo)
                self.assertEqual(json_tempos[i], tempo)
                self.assertEqual(table[i], tempo + " BPM")
                self.assertEqual(block[i], tempo + " BPM")


def every_whole_tempo():
    return "".join(f"{bpm}\n" for bpm in range(model.LOWEST_TEMPO, model.HIGHEST_TEMPO + 1))


def five_of_each_block(text):
    """The five delays of each default block, as printed."""
    return [[line.split()[0] for line in block[1:]] for block in text_blocks(text)]


def five_of_each_tempo(text):
    """The ms column of a --notes=form CSV, five rows a tempo."""
    ms = [row[3] for row in csv_table(text)[1:]]
    return [ms[i:i + 5] for i in range(0, len(ms), 5)]


class FormNotesTest(unittest.TestCase):
    """--notes=form against the form's own arithmetic at every whole tempo."""

    def test_form_notes_agree_with_the_default_block_at_every_whole_tempo(self):
        given = every_whole_tempo()
        count = model.HIGHEST_TEMPO - model.LOWEST_TEMPO + 1
        for engine_name, engine in ENGINES:
            with self.subTest(engine=engine_name):
                default = run([], given, engine)
                self.assertEqual((default.returncode, default.stderr), (0, ""))
                blocks = five_of_each_block(default.stdout)
                self.assertEqual(len(blocks), count)
                self.assertEqual(run(["--notes=form"], given, engine).stdout, default.stdout)
                # Without --hz the five come from the form's own delays; --hz
                # takes them through the note values' arithmetic.
                for extra in ([], ["--hz"]):
                    csv_text = run(["--notes=form", "--format=csv", *extra], given, engine).stdout
                    got = five_of_each_tempo(csv_text)
                    self.assertEqual(got, blocks, first_difference(blocks, got))

    def test_the_default_block_matches_the_model_at_every_whole_tempo(self):
        expected = [[model.shown(d) for d in model.form_delays(model.tempo(str(bpm)))]
                    for bpm in range(model.LOWEST_TEMPO, model.HIGHEST_TEMPO + 1)]
        for engine_name, engine in ENGINES:
            with self.subTest(engine=engine_name):
                got = five_of_each_block(run([], every_whole_tempo(), engine).stdout)
                self.assertEqual(got, expected, first_difference(expected, got))


def significant_digits(number):
    """The digits of a number as written from its first non-zero one to its
    last: 0.01563 has four, and so has 139800."""
    return len(number.split("E")[0].replace("-", "").replace(".", "").strip("0"))


class RatesAndReverbTest(unittest.TestCase):
    """The rates and the reverb presets at every whole tempo from 1 to 300
    and every note value of --notes=all, against the model."""

    TEMPOS = [str(bpm) for bpm in range(1, 301)]
    OPTIONS = ("--notes=all", "--hz", "--reverb", "--format=csv")

    def test_rates_and_reverb_match_the_model_and_the_parts_add_up(self):
        given = "".join(t + "\n" for t in self.TEMPOS)
        presets = {name for name, *_ in model.REVERB_PRESETS}
        for places in (0, 1, 2):
            expected = [row for t in self.TEMPOS
                        for row in model.csv_rows(t, model.all_notes(), places)]
            for engine_name, engine in ENGINES:
                with self.subTest(places=places, engine=engine_name):
                    result = run([*self.OPTIONS, f"--places={places}"], given, engine)
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                    rows = csv_table(result.stdout)[1:]
                    self.assertEqual(rows, expected, first_difference(expected, rows))
            with self.subTest(places=places, rule="each rate has four significant digits"):
                for tempo, note, kind, ms, hz in expected:
                    if note in presets:
                        continue
                    self.assertGreater(Fraction(hz), 0, (tempo, note, kind))
                    self.assertLessEqual(significant_digits(hz), model.RATE_DIGITS, hz)
            with self.subTest(places=places, rule="the reverb parts add up"):
                times = {(tempo, note, kind): Fraction(ms)
                         for tempo, note, kind, ms, _ in expected if note in presets}
                for tempo in self.TEMPOS:
                    for preset in presets:
                        parts = [times[tempo, preset, part] for part in
                                 ("pre-delay", "decay", "total")]
                        self.assertEqual(parts[0] + parts[1], parts[2], (tempo, preset, parts))

    def test_the_rates_and_the_reverb_row_that_musicians_read(self):
        cases = (
            (["--notes=2/1,16/1", "--hz", "60"], ["60 BPM", "2/1 8000 ms 0.125 Hz",
                                                   "16/1 64000 ms 0.01563 Hz"]),
            (["--notes=1/1", "--hz", "1"], ["1 BPM", "1/1 240000 ms 0.004167 Hz"]),
            (["--notes=1/1024", "--hz", "32764"], ["32764 BPM", "1/1024 0 ms 139800 Hz"]),
            (["--reverb", "97"], ["large-room pre-delay 39 ms decay 2435 ms total 2474 ms"]),
        )
        for arguments, lines in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                shown = [" ".join(line.split()) for line in result.stdout.splitlines()]
                for line in lines:
                    self.assertIn(line, shown)


REJECTION = "bpmdelay: {}: Error: BPM must be between 1 and 32764"
NOT_A_NUMBER = "bpmdelay: {}: not a number"
EMPTY = "bpmdelay: the tempo is empty"


class RejectedTempoTest(unittest.TestCase):
    TEMPOS = ("120", "0", "abc", "60", "1E39", "32764.5", "-5", "")
    ACCEPTED = ("120", "60")
    OPTIONS = ("--notes=1/4,1/8d,1/16t", "--hz", "--reverb")

    def runs(self, form):
        """The same tempos as arguments and through a pipe."""
        options = [*self.OPTIONS, f"--format={form}"]
        yield "arguments", run([*options, *self.TEMPOS])
        yield "pipe", run(options, "".join(t + "\n" for t in self.TEMPOS))

    def expect_rejections_apart(self, result, how="arguments"):
        """Each rejected tempo's message; a line's names its number, and an
        empty line holds no tempo."""
        self.assertEqual(result.returncode, 1)
        expected = []
        for line, tempo in enumerate(self.TEMPOS, 1):
            if tempo in self.ACCEPTED or (how == "pipe" and not tempo):
                continue
            shown = f"line {line}: {tempo}" if how == "pipe" else tempo
            if not tempo:
                expected.append(EMPTY)
                continue
            expected.append((NOT_A_NUMBER if tempo == "abc" else REJECTION).format(shown))
        self.assertEqual(result.stderr.splitlines(), expected)

    def test_a_tempo_is_read_whole_as_an_argument_and_as_a_line(self):
        # (text, its message after "bpmdelay: " and any line number; None
        # when it is answered; "skipped" when a line of it holds no tempo,
        # "answered" when a line of it is one)
        cases = (
            ("120,5", "120,5: only '120' is a number, ',5' is not (the decimal point is '.')"),
            ("1O0", "1O0: only '1' is a number, 'O0' is not"),
            ("12abc", "12abc: only '12' is a number, 'abc' is not"),
            ("120 x", "120 x: only '120' is a number, 'x' is not"),
            ("\ufeff90", "\\u{feff}90: not a number", "answered"),
            ("# 120", "# 120: not a number", "skipped"),
            ("", "the tempo is empty", "skipped"),
            ("&HFFFFFF", "&HFFFFFF: Error: BPM must be between 1 and 32764"),
            ("&17777777", "&17777777: Error: BPM must be between 1 and 32764"),
            ("&HFFG", "&HFFG: only '&HFF' is a number, 'G' is not"),
            (" 60 ", None),
        )
        words = [case[0] for case in cases]
        utf8 = {"LC_ALL": "C.UTF-8"}
        arguments = run(["--format=csv", *words], engine=utf8)
        self.assertEqual(arguments.returncode, 1)
        self.assertEqual(arguments.stderr.splitlines(),
                         ["bpmdelay: " + case[1] for case in cases if case[1]])
        # Through a pipe, after a byte order mark and a first tempo: a mark
        # at the start of a line is skipped, and every message names its line.
        piped = run(["--format=csv"], "\ufeff64\n" + "".join(w + "\n" for w in words), utf8)
        self.assertEqual(piped.returncode, 1)
        self.assertEqual(piped.stderr.splitlines(),
                         [f"bpmdelay: line {line}: {case[1]}"
                          for line, case in enumerate(cases, 2) if case[1] and not case[2:]])
        self.assertEqual([row[0] for row in csv_table(arguments.stdout)[1:]], ["60"] * 5)
        self.assertEqual([row[0] for row in csv_table(piped.stdout)[1:]],
                         ["64"] * 5 + ["90"] * 5 + ["60"] * 5)

    def test_a_rejected_tempo_stays_off_the_text_answers(self):
        for how, result in self.runs("text"):
            with self.subTest(given=how):
                self.expect_rejections_apart(result, how)
                self.assertEqual([b[0] for b in text_blocks(result.stdout)],
                                 [t + " BPM" for t in self.ACCEPTED])
        block = run(list(self.TEMPOS))
        self.expect_rejections_apart(block)
        self.assertEqual([b[0] for b in text_blocks(block.stdout)],
                         [t + " BPM" for t in self.ACCEPTED])

    def test_a_rejected_tempo_stays_off_the_csv(self):
        rows_a_tempo = 3 + 3 * len(model.REVERB_PRESETS)
        for how, result in self.runs("csv"):
            with self.subTest(given=how):
                self.expect_rejections_apart(result, how)
                table = csv_table(result.stdout)
                self.assertEqual(table[0], CSV_HEADER)
                self.assertEqual(len(table), 1 + rows_a_tempo * len(self.ACCEPTED))
                for row in table[1:]:
                    self.assertEqual(len(row), len(CSV_HEADER), row)
                    self.assertIn(row[0], self.ACCEPTED)

    def test_with_every_tempo_rejected_only_the_csv_header_is_written(self):
        for form, out in (("csv", "tempo,note,kind,ms\n"), ("json", ""), ("text", "")):
            with self.subTest(format=form):
                result = run([f"--format={form}", "0", "abc"])
                self.assertEqual((result.returncode, result.stdout), (1, out))
                self.assertEqual(result.stderr.splitlines(),
                                 [REJECTION.format("0"), NOT_A_NUMBER.format("abc")])

    def test_a_rejected_tempo_stays_off_the_json(self):
        for how, result in self.runs("json"):
            with self.subTest(given=how):
                self.expect_rejections_apart(result, how)
                answers = json_lines(result.stdout)
                self.assertEqual([a["tempo"] for a in answers], list(self.ACCEPTED))


class ListsAsPeopleWriteThemTest(unittest.TestCase):
    def test_each_way_of_writing_a_list_answers_as_its_plain_form(self):
        bom = "\ufeff"
        cases = (  # (arguments, standard input, the same as)
            (["--notes=1/4, 1/8,\t1/8d", "120"], "", (["--notes=1/4,1/8,1/8d", "120"], "")),
            (["--format=csv", "--notes=all, 1/3", "120"], "",
             (["--format=csv", "--notes=" + notes_option(model.all_notes())[8:] + ",1/3", "120"],
              "")),
            (["--format=jsonl", "--hz", "90"], "", (["--format=json", "--hz", "90"], "")),
            # Two setlists joined with cat, each saved with a byte order mark.
            ([], f"{bom}# Friday\n120\n{bom}# Saturday\n{bom}90\n", (["120", "90"], "")),
        )
        for arguments, given, (plain, plain_given) in cases:
            with self.subTest(arguments=arguments, given=given):
                written, expected = run(arguments, given), run(plain, plain_given)
                self.assertEqual((written.returncode, written.stderr), (0, ""))
                self.assertEqual(written.stdout, expected.stdout)


# A number followed by its unit, in a line of the text table, and the words
# that name a time's column.
TIMED = re.compile(r"(\S+) +(ms|Hz)\b")
ROW_LABELS = ("dotted", "triplet", "pre-delay", "decay", "total")


def kinds_above(block):
    """[(column, kind)] of the line that names the kinds above their columns,
    which a table with rates has below its heading; none without it."""
    if len(block) < 2 or not block[1].split() or \
            not set(block[1].split()) <= set(model.KIND_FACTORS):
        return []
    return [(match.start(), match.group()) for match in re.finditer(r"\S+", block[1])]


def point_columns(line, kinds=()):
    """[((label, unit), column)] for each number of a table line: where its
    point is, or its end for a whole number or the exponent form. The label
    is the word before a time (dotted, triplet, pre-delay, decay, total;
    none for a straight one), or the kind named above it; a rate takes the
    label of the time before it."""
    columns = []
    label = ""
    for match in TIMED.finditer(line):
        number, unit = match.group(1), match.group(2)
        if unit == "ms":
            words = line[:match.start()].split()
            label = words[-1] if words and words[-1] in ROW_LABELS else ""
            above = [kind for at, kind in kinds if at <= match.start()]
            label = above[-1] if above and not label else label
        # A whole number, and a number in the exponent form, has its point
        # after its end.
        point = -1 if "E" in number else number.find(".")
        columns.append(((label, unit), match.start() + (point if point >= 0 else len(number))))
    return columns


def table_lines(typed, notes, places, hz, reverb):
    """The table's lines for a tempo by the model, each with its words
    separated by one blank: the alignment is checked apart. With the rates,
    a table of more kinds than straight names them on a line of their own
    above their columns rather than in each row."""
    bpm = model.tempo(typed)
    beat = model.beat_ms(bpm)
    lines = [model.shown(bpm) + " BPM"]
    rows = {}
    for numerator, denominator, kind in notes:
        cells = rows.setdefault(model.note_name(numerator, denominator), {})
        cells.setdefault(kind, model.note_answer(beat, numerator, denominator, kind, places))
    shown = [kind for kind in model.KIND_FACTORS if any(kind in c for c in rows.values())]
    above = hz and shown != ["straight"] and bool(shown)
    if above:
        lines.append(" ".join(shown))
    for name, cells in rows.items():
        words = [name]
        for kind in model.KIND_FACTORS:
            if kind in cells:
                ms, rate = cells[kind]
                words += ([] if kind == "straight" or above else [kind]) + [ms, "ms"]
                words += [rate, "Hz"] if hz else []
        lines.append(" ".join(words))
    if reverb:
        for name, pre_delay, decay, total in model.reverb_times(beat, places):
            lines.append(f"{name} pre-delay {model.shown(pre_delay)} ms "
                         f"decay {model.shown(decay)} ms total {model.shown(total)} ms")
    return lines


class TextTableTest(unittest.TestCase):
    CASES = (
        (("120",), model.all_notes(), 0, False, False),
        (("100.5", "64"), model.all_notes(), 2, True, True),
        # Rows in the order first named, with cells left empty; an exponent
        # form among whole numbers.
        (("1",), ((1, 16, "straight"), (1, 4, "dotted"), (1, 16, "triplet"),
                  (1, 4, "straight"), (1024, 1, "straight")), 2, True, False),
        # The same note value named twice is one cell.
        (("32764",), ((1, 1024, "triplet"), (1, 1024, "straight"), (1, 2, "dotted"),
                      (1, 1024, "triplet")), 2, True, True),
        (("4",), ((1, 8, "triplet"), (1, 8, "dotted")), 1, False, True),
    )

    def tables(self):
        """(what was run, its case, its answers) for each case on each engine."""
        for case in self.CASES:
            tempos, notes, places, hz, reverb = case
            options = [notes_option(notes), f"--places={places}"]
            options += (["--hz"] if hz else []) + (["--reverb"] if reverb else [])
            for engine_name, engine in ENGINES:
                result = run([*options, *tempos], engine=engine)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                yield f"{' '.join(options + list(tempos))} on {engine_name}", case, \
                    text_blocks(result.stdout)

    def test_each_row_reads_as_the_model_says(self):
        for command, (tempos, notes, places, hz, reverb), blocks in self.tables():
            with self.subTest(command=command):
                expected = [table_lines(t, notes, places, hz, reverb) for t in tempos]
                self.assertEqual([[" ".join(line.split()) for line in b] for b in blocks],
                                 expected)
                for block in blocks:
                    self.assertTrue(all(line == line.rstrip() for line in block), block)

    def test_every_column_is_aligned_on_the_decimal_point(self):
        for command, _, blocks in self.tables():
            with self.subTest(command=command):
                for block in blocks:
                    seen = {}
                    kinds = kinds_above(block)
                    for line in block[1:]:
                        columns = point_columns(line, kinds)
                        units = [word for word in line.split() if word in ("ms", "Hz")]
                        self.assertEqual(len(columns), len(units), line)
                        for column, at in columns:
                            seen.setdefault(column, set()).add(at)
                    for column, places in seen.items():
                        self.assertEqual(len(places), 1, f"{column} at {places} in {block}")

    def test_every_table_of_all_notes_fits_80_columns(self):
        # With any one of the rates, the reverb presets or a decimal place,
        # and the rates with a decimal place, at every whole tempo from 20
        # to 300 BPM.
        tempos = [str(t) for t in range(20, 301)]
        for options in (["--hz"], ["--reverb"], ["--places=1"], ["--hz", "--places=1"]):
            with self.subTest(options=options):
                result = run(["--notes=all", *options, *tempos])
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                widest = max(result.stdout.splitlines(), key=len)
                self.assertLessEqual(len(widest), 80, widest)

    # The form's five-line block stays as it is; the presets follow it.
    def test_reverb_alone_adds_the_presets_to_the_text_answer(self):
        result = run(["--reverb", "120"])
        self.assertEqual(result.returncode, 0)
        lines = [" ".join(line.split()) for line in result.stdout.splitlines()]
        for line in table_lines("120", (), 0, False, True)[1:]:
            self.assertIn(line, lines)


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
