"""The musicians' further answers worked out apart from the program, in exact
rationals, on the rounding rules of number_model: the beat a tempo counts,
the times in samples, the bars of a meter, the swung pairs and the tempos of
a delay time. Nothing here shares code with the program.
"""

from fractions import Fraction

import number_model as model

# The times of a delay time that the program takes, as singles.
SHORTEST_DELAY_TIME = model.single(Fraction(1, 1000))
LONGEST_DELAY_TIME = Fraction(10 ** 9)
BAR_COUNTS = (1, 2, 4)
# The swung notes and their pairs' lengths in quarters.
SWUNG_NOTES = (("1/8", Fraction(1)), ("1/16", Fraction(1, 2)))
SWING_PARTS = ("pair", "long", "short")


def beat_quarters(beat):
    """A beat given as (A, B, kind), the --beat note, in quarters."""
    return model.quarters(*beat)


def in_beats(length, beat):
    """A length in quarters measured in beats of the beat note."""
    return length / beat_quarters(beat)


def samples(delay, rate):
    """The program's steps: delay × rate (exact in extended), ÷ 1000 to
    extended, to the nearest whole number with a half to the even one."""
    return model.round_whole(model.extended(model.extended(delay * rate) / 1000))


def exact_samples(delay, rate):
    """The same from the exact quotient, which the steps must agree with."""
    return model.round_whole(delay * rate / 1000)


def rate_label(rate):
    whole, rest = divmod(rate, 1000)
    return f"{whole}" + (f".{rest:03d}".rstrip("0") if rest else "") + " kHz"


def count(n):
    return str(int(n))


class Tempo:
    """One tempo's answer with the options, every value as the outputs
    write it."""

    def __init__(self, text, notes, places=0, beat=(1, 4, "straight"), rates=(), meter=None,
                 swing=None, reverb=False):
        self.bpm = model.tempo(text)
        beat_ms = model.beat_ms(self.bpm)
        self.tempo = model.shown(self.bpm)

        def delay(quarters):
            return model.note_delay(beat_ms, in_beats(quarters, beat))

        def counts(time):
            return [count(samples(time, rate)) for rate in rates]

        # (note, kind, ms, [samples])
        self.notes = []
        for numerator, denominator, kind in notes:
            d = delay(model.quarters(numerator, denominator, kind))
            self.notes.append((model.note_name(numerator, denominator), kind,
                               model.shown(model.rounded(d, places)), counts(d)))
        # (preset, part, ms, [samples]): the decay is the difference of the
        # rounded times, in ms and in samples.
        self.reverb = []
        for name, pre_quarters, total_quarters in (model.REVERB_PRESETS if reverb else ()):
            pre, total = delay(pre_quarters), delay(total_quarters)
            pre_units = model.rounded_units(pre, places)
            total_units = model.rounded_units(total, places)
            pre_counts = [samples(pre, r) for r in rates]
            total_counts = [samples(total, r) for r in rates]
            for part, units, parts_counts in (
                    ("pre-delay", pre_units, pre_counts),
                    ("decay", total_units - pre_units,
                     [t - p for p, t in zip(pre_counts, total_counts)]),
                    ("total", total_units, total_counts)):
                self.reverb.append((name, part, model.shown(model.time_of_units(units, places)),
                                    [count(c) for c in parts_counts]))
        # (meter, "1 bar", ms, [samples])
        self.bars = []
        if meter:
            upper, lower = meter
            for bars in BAR_COUNTS:
                d = delay(Fraction(4 * upper * bars, lower))
                self.bars.append((f"{upper}/{lower}", f"{bars} bar" + ("s" if bars > 1 else ""),
                                  model.shown(model.rounded(d, places)), counts(d)))
        # (note, part, ms, [samples]): the short part is the pair less the
        # long part, rounded and in samples.
        self.swing = []
        for name, pair_quarters in (SWUNG_NOTES if swing else ()):
            pair, long = delay(pair_quarters), delay(pair_quarters * swing / 100)
            pair_units = model.rounded_units(pair, places)
            long_units = model.rounded_units(long, places)
            pair_counts = [samples(pair, r) for r in rates]
            long_counts = [samples(long, r) for r in rates]
            for part, units, parts_counts in (
                    ("pair", pair_units, pair_counts), ("long", long_units, long_counts),
                    ("short", pair_units - long_units,
                     [p - q for p, q in zip(pair_counts, long_counts)])):
                self.swing.append((name, part, model.shown(model.time_of_units(units, places)),
                                   [count(c) for c in parts_counts]))

    def csv_rows(self, hz_column=False):
        """The CSV rows, without an --hz column unless asked (then empty
        for every time but a note's, whose rate this model leaves out)."""
        rows = [[self.tempo, note, kind, ms, *s] for note, kind, ms, s in self.notes]
        rows += [[self.tempo, preset, part, ms, *s] for preset, part, ms, s in self.reverb]
        rows += [[self.tempo, m, bars, ms, *s] for m, bars, ms, s in self.bars]
        rows += [[self.tempo, note, "swing " + part, ms, *s] for note, part, ms, s in self.swing]
        return rows


def delay_time(text):
    """The stored delay time of its text, or None when it is not taken."""
    time = model.single(model.typed_value(text))
    return time if SHORTEST_DELAY_TIME <= time <= LONGEST_DELAY_TIME else None


def tempo_for(time, beats):
    """The stored tempo at which a note of `beats` beats lasts the time:
    60000 × numerator ÷ (time × denominator), one extended quotient."""
    return model.single(model.extended(
        Fraction(60000 * beats.numerator) / model.extended(time * beats.denominator)))


def delay_time_tempos(text, notes, tempo_places=1, beat=(1, 4, "straight")):
    """[(note, kind, tempo as written, in range)] for a delay time's text."""
    time = delay_time(text)
    answers = []
    for numerator, denominator, kind in notes:
        beats = in_beats(model.quarters(numerator, denominator, kind), beat)
        shown = model.single(model.round_places(tempo_for(time, beats), tempo_places))
        answers.append((model.note_name(numerator, denominator), kind, model.shown(shown),
                        model.LOWEST_TEMPO <= shown <= model.HIGHEST_TEMPO))
    return answers
