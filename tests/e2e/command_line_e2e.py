"""End-to-end tests of the command line's answers, each number held to
number_model, which works the program's arithmetic out in exact rationals;
first the model itself, against answers the form is known to give.
"""

import os
import sys
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import number_model as model  # noqa: E402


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


if __name__ == "__main__":
    unittest.main()
