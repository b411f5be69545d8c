"""The program's numbers worked out apart from it, in exact rationals.

Every value is a fractions.Fraction. An operation gives its exact result,
which is then rounded as the program's arithmetic rounds it: to a 64-bit
significand for a double-extended value, to 24 bits when it is stored as a
single, to nearest with ties to even. Nothing here shares code with the
program, so that an agreement between the two means something.

Only what the command line answers is modelled: a plain decimal tempo text
(digits, one optional point and an optional exponent), the delays of the
form and of any note value, the rounding to decimal places, the rate in Hz
with its four significant digits, the reverb times and the printed form of
a number.
"""

from fractions import Fraction

EXTENDED_BITS = 64
SINGLE_BITS = 24
# The binary exponents of the normal singles: the range this model covers.
SINGLE_LEAST_EXPONENT, SINGLE_MOST_EXPONENT = -126, 127

LOWEST_TEMPO, HIGHEST_TEMPO = 1, 32764
# The exponent of the largest power of ten that an extended value holds
# exactly (5^27 still fits 64 bits), so that it is applied with one rounding.
EXACT_POWERS_OF_TEN = 27
# Significant digits of a printed number.
PRINTED_DIGITS = 7
# Significant digits of the conversion behind the printed form.
CONVERTED_DIGITS = 18


def nearest_whole(numerator, denominator):
    """The whole number nearest to numerator/denominator (denominator > 0),
    a half to the even one."""
    whole, rest = divmod(numerator, denominator)
    twice = 2 * rest
    if twice > denominator or (twice == denominator and whole % 2 == 1):
        whole += 1
    return whole


def round_whole(x):
    """x rounded to a whole number, a half to the even one."""
    return Fraction(nearest_whole(x.numerator, x.denominator))


def binary_exponent(x):
    """e with 2^e <= |x| < 2^(e+1), for x other than 0."""
    p, q = abs(x.numerator), x.denominator
    e = p.bit_length() - q.bit_length()
    if (p << -e if e < 0 else p) < (q << e if e > 0 else q):
        e -= 1
    return e


def round_bits(x, bits):
    """x rounded to `bits` significant bits, ties to even (no range limit)."""
    if x == 0:
        return Fraction(0)
    # |x| × 2^shift has `bits` bits before its point.
    shift = bits - 1 - binary_exponent(x)
    p, q = x.numerator, x.denominator
    if shift >= 0:
        return Fraction(nearest_whole(p << shift, q), 1 << shift)
    return Fraction(nearest_whole(p, q << -shift) << -shift)


def extended(x):
    """The result of an extended operation: the exact value to 64 bits."""
    return round_bits(x, EXTENDED_BITS)


def single(x):
    """A value stored into a single; the model stays in its normal range."""
    stored = round_bits(x, SINGLE_BITS)
    if stored != 0 and not (SINGLE_LEAST_EXPONENT <= binary_exponent(stored)
                            <= SINGLE_MOST_EXPONENT):
        raise ValueError(f"{float(x)} is outside the normal range of a single")
    return stored


def power_of_ten(m):
    """10^m exactly; the program's table gives these without rounding."""
    if abs(m) > EXACT_POWERS_OF_TEN:
        raise ValueError(f"10^{m} is not exact in extended")
    return Fraction(10) ** m


def scaled_by_ten(x, m):
    """x × 10^m for m >= 0, x ÷ 10^|m| otherwise, with one rounding."""
    return extended(x * power_of_ten(m)) if m >= 0 else extended(x / power_of_ten(-m))


# --- The tempo ---


def typed_value(text):
    """The extended value of a tempo typed as [+|-]digits[.digits][E|D[+|-]digits].

    Its first 18 significant digits form a whole number M and the rest of
    the text a power of ten S: the value is M × 10^S (M ÷ 10^|S|), rounded
    once. Text that is no number gives 0."""
    at = 0
    negative = text[at:at + 1] == "-"
    if text[at:at + 1] in ("+", "-"):
        at += 1
    digits, point = "", None
    while at < len(text) and (text[at].isdigit() or (text[at] == "." and point is None)):
        if text[at] == ".":
            point = len(digits)
        else:
            digits += text[at]
        at += 1
    if point is None:
        point = len(digits)
    exponent = 0
    if digits and text[at:at + 1] in ("E", "e", "D", "d"):
        at += 1
        sign = -1 if text[at:at + 1] == "-" else 1
        if text[at:at + 1] in ("+", "-"):
            at += 1
        start = at
        while at < len(text) and text[at].isdigit():
            at += 1
        exponent = sign * int(text[start:at] or "0")
    # Leading zeros are no significant digits; they move the point.
    significant = digits.lstrip("0")
    point -= len(digits) - len(significant)
    if not significant:
        return Fraction(0)
    kept = significant[:CONVERTED_DIGITS]
    value = scaled_by_ten(Fraction(int(kept)), point + exponent - len(kept))
    return -value if negative else value


def tempo(text):
    """The tempo as stored into bpm (a single), or None when it is rejected:
    the check 1 <= bpm <= 32764 is made on the stored value."""
    bpm = single(typed_value(text))
    return bpm if LOWEST_TEMPO <= bpm <= HIGHEST_TEMPO else None


def beat_ms(bpm):
    """Milliseconds per beat through the stored beats per second:
    bpm ÷ 60, stored; 1000 ÷ that, stored."""
    beats_per_second = single(extended(bpm / 60))
    return single(extended(1000 / beats_per_second))


# --- Delays, rounding and rates ---


def round_places(x, places):
    """x × 10^n, to a whole number (ties to even), ÷ 10^n; each step to
    extended. The caller stores the result."""
    p = power_of_ten(places)
    return extended(round_whole(extended(x * p)) / p)


def form_delays(bpm):
    """The form's five, 1/4 to 1/64, each stored, then rounded to whole
    milliseconds and stored again."""
    quarter = beat_ms(bpm)
    delays = [quarter] + [single(extended(quarter / d)) for d in (2, 4, 8, 16)]
    return [single(round_places(delay, 0)) for delay in delays]


KIND_FACTORS = {"straight": Fraction(1), "dotted": Fraction(3, 2), "triplet": Fraction(2, 3)}
KIND_SUFFIXES = {"straight": "", "dotted": "d", "triplet": "t"}


def quarters(numerator, denominator, kind):
    """A/B of a whole note in quarter notes: 4A/B, times 3/2 dotted or 2/3
    as a triplet, in lowest terms (which Fraction keeps)."""
    return Fraction(4 * numerator, denominator) * KIND_FACTORS[kind]


def note_delay(beat, length):
    """The stored delay of a length in quarters a/b: beat_ms × a (left out
    when a is 1), then ÷ b, each step to extended, stored as a single."""
    delay = beat
    if length.numerator != 1:
        delay = extended(delay * length.numerator)
    return single(extended(delay / length.denominator))


def rounded(delay, places):
    """A delay as shown: rounded to the places and stored."""
    return single(round_places(delay, places))


def rate_hz(delay):
    """1000 ÷ the unrounded stored delay, stored."""
    return single(extended(1000 / delay))


# The significant digits a rate is shown with.
RATE_DIGITS = 4


# The reverb presets' pre-delay and total in quarters.
REVERB_PRESETS = (
    ("hall", Fraction(1, 8), Fraction(8)),
    ("large-room", Fraction(1, 16), Fraction(4)),
    ("small-room", Fraction(1, 32), Fraction(2)),
    ("tight", Fraction(1, 64), Fraction(1)),
)


def rounded_units(delay, places):
    """A delay rounded to the places as a whole number of their units:
    delay × 10^places, to extended, to the nearest whole number."""
    return round_whole(extended(delay * power_of_ten(places)))


def time_of_units(units, places):
    """A whole number of units as stored milliseconds: ÷ 10^places, stored."""
    return single(extended(units / power_of_ten(places)))


def reverb_times(beat, places):
    """[(preset, pre-delay, decay, total)]: the pre-delay and the total
    rounded like a note delay, the decay the difference of their units."""
    times = []
    for name, pre_quarters, total_quarters in REVERB_PRESETS:
        pre = rounded_units(note_delay(beat, pre_quarters), places)
        total = rounded_units(note_delay(beat, total_quarters), places)
        times.append((name, *(time_of_units(u, places) for u in (pre, total - pre, total))))
    return times


# --- The printed form ---


def decimal_digits(x, n=PRINTED_DIGITS):
    """(digits, point): the n significant digits of x, 0.d1..dn × 10^point.

    The decimal exponent is estimated from the binary one as
    floor(e × 19728 / 65536); one scaling by a power of ten makes a whole
    number of 18 digits (or 19, then divided by 10); the n-th digit is
    rounded half up on the digit after it alone."""
    if x == 0:
        return "0" * n, 1
    a = abs(x)
    k = (binary_exponent(a) * 19728) >> 16
    v = round_whole(scaled_by_ten(a, CONVERTED_DIGITS - 1 - k))
    if v >= 10 ** CONVERTED_DIGITS:
        v = round_whole(extended(v / 10))
        k += 1
    converted = str(int(v))
    assert len(converted) == CONVERTED_DIGITS, converted
    kept = converted[:n]
    if converted[n] >= "5":
        if kept == "9" * n:
            kept = "1" + "0" * (n - 1)
            k += 1
        else:
            kept = str(int(kept) + 1).zfill(n)
    return kept, k + 1


def plain_or_exponent(x, n=PRINTED_DIGITS):
    """The printed form without its sign position and trailing blank."""
    kept, point = decimal_digits(x, n)
    return ("-" if x < 0 else "") + digits_form(kept, point, n)


def digits_form(kept, point, n=PRINTED_DIGITS):
    """The plain or exponent form of 0.kept × 10^point, with the rule of n
    digits: plain while n digits show the number."""
    digits = kept.rstrip("0")
    s = len(digits)
    scale = point - s  # the value is digits × 10^scale
    if s == 0:
        body = "0"
    elif scale == 0:
        body = digits
    elif scale > 0 and s + scale <= n:
        body = digits + "0" * scale
    elif scale > 0:
        body = exponent_form(digits, "+", s + scale - 1)
    elif -scale <= n and s > -scale:
        body = digits[:s + scale] + "." + digits[s + scale:]
    elif -scale <= n:
        body = "." + "0" * (-scale - s) + digits
    else:
        body = exponent_form(digits, "-", -scale - s + 1)
    return body


def exponent_form(digits, sign, exponent):
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return f"{mantissa}E{sign}{exponent}"


def printed(x):
    """The form's printed number: a sign position, the number, a blank."""
    body = plain_or_exponent(x)
    return (body if body.startswith("-") else " " + body) + " "


def shown(x):
    """A number as the table, the CSV and the JSON write it: no sign blank
    nor trailing blank, and a 0 before a bare point."""
    return with_leading_zero(plain_or_exponent(x))


def with_leading_zero(body):
    sign, body = ("-", body[1:]) if body.startswith("-") else ("", body)
    return sign + ("0" + body if body.startswith(".") else body)


def shown_rate(rate):
    """A rate as the outputs write it: its first four significant digits,
    the fourth rounded half up on the digit after it alone, then shown with
    the rule of seven digits (0.01563, 139800, 2.713E-6)."""
    kept, point = decimal_digits(rate, RATE_DIGITS)
    return with_leading_zero(digits_form(kept, point))


# --- Whole answers ---


def note_name(numerator, denominator):
    return f"{numerator}/{denominator}"


def note_answer(beat, numerator, denominator, kind, places):
    """(ms, hz) of a note value as the outputs write them."""
    delay = note_delay(beat, quarters(numerator, denominator, kind))
    return shown(rounded(delay, places)), shown_rate(rate_hz(delay))


def all_notes():
    """--notes=all: 1/1 to 1/128, each straight, dotted and triplet."""
    return [(1, 2 ** i, kind) for i in range(8) for kind in KIND_FACTORS]


def csv_rows(text, notes, places):
    """The data rows of the CSV output with --hz and --reverb for a tempo
    text, as lists of strings; None when the tempo is rejected."""
    bpm = tempo(text)
    if bpm is None:
        return None
    beat = beat_ms(bpm)
    heading = shown(bpm)
    rows = []
    for numerator, denominator, kind in notes:
        ms, rate = note_answer(beat, numerator, denominator, kind, places)
        rows.append([heading, note_name(numerator, denominator), kind, ms, rate])
    for name, *times in reverb_times(beat, places):
        for part, time in zip(("pre-delay", "decay", "total"), times):
            rows.append([heading, name, part, shown(time), ""])  # a time has no rate
    return rows
