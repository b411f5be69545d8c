#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "delays/delay_arithmetic.hpp"
#include "delays/note_values.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_reading.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/decimal_digits.hpp"
#include "numbers/float_errors.hpp"
#include "numbers/number_format.hpp"
#include "numbers/rounding.hpp"
#include "numbers/scaling.hpp"

namespace bpm {

/// A note value's delay and rate at one tempo, as printed numbers.
struct NoteResult {
  NumberText ms;
  NumberText hz;
};

/// A reverb preset's three times at one tempo.
struct ReverbResult {
  NumberText pre_delay;
  NumberText decay;
  NumberText total;
};

/// The result of one accepted tempo, every number in its printed
/// form: the tempo as it was understood, the note values in the order asked
/// for, and the reverb presets when asked for.
struct TempoResult {
  NumberText tempo;
  std::vector<NoteResult> notes;
  std::vector<ReverbResult> reverb;
};

/// The delay of a length in quarter notes, from the stored milliseconds per
/// beat as the form computes its five: times the numerator (left out when it
/// is 1), divided by the denominator, each step in extended, stored as a
/// single.
template <ArithmeticEngine E>
single note_delay(single beat_ms, Quarters length) {
  Ext<E> delay = load<E>(beat_ms);
  if (length.numerator != 1) delay = multiply(delay, load<E>(std::int64_t{length.numerator}));
  single stored = 0;
  store(stored, divide(delay, load<E>(std::int64_t{length.denominator})));
  return stored;
}

/// The value rounded to that many decimal places, stored as a single.
template <ArithmeticEngine E>
single rounded_to(single value, int places) {
  single stored = 0;
  store(stored, round_places(load<E>(value), static_cast<std::int16_t>(places)));
  return stored;
}

/// The rate of a delay in Hz: 1000 divided by the unrounded stored delay,
/// stored.
template <ArithmeticEngine E>
single rate_in_hz(single delay) {
  single stored = 0;
  store(stored, divide(load<E>(std::int64_t{1000}), load<E>(delay)));
  return stored;
}

/// Sets `text` to the printed form of a stored value.
template <ArithmeticEngine E>
void print_into(NumberText& text, single value) {
  if (!set_number_text(text, load<E>(value), 7)) text = NumberText{};
}

/// The significant digits of a rate: a slow one (0.004167 Hz for a whole
/// note at 1 BPM) keeps its digits, where decimal places would make it 0.
inline constexpr int kRateDigits = 4;

/// Sets `text` to the printed form of a rate with its first four significant
/// digits, the last rounded half up on the digit after it as every printed
/// number is, shown as the other numbers are: plain while seven digits show
/// it (0.01563, 139800), else in the exponent form.
template <ArithmeticEngine E>
void print_rate_into(NumberText& text, single rate) {
  std::optional<DecimalDigits> decimal = decimal_digits(load<E>(rate), kRateDigits);
  if (!decimal) {
    text = NumberText{};
    return;
  }
  constexpr int kShownDigits = 7;
  for (int i = kRateDigits; i < kShownDigits; ++i)
    decimal->digits[static_cast<std::size_t>(i)] = '0';
  decimal->count = kShownDigits;
  set_printed_form(text, *decimal, kShownDigits);
}

/// A time rounded to decimal places as a whole number of their units: the
/// time times 10^places, to the nearest whole number, halves to even.
template <ArithmeticEngine E>
std::int64_t units_of(single time, Ext<E> power) {
  std::int64_t units = 0;
  store(units, round_to_integer(multiply(load<E>(time), power)));
  return units;
}

/// A number of units as milliseconds, stored: the units divided by
/// 10^places, as round_places ends.
template <ArithmeticEngine E>
single time_of(std::int64_t units, Ext<E> power) {
  single stored = 0;
  store(stored, divide(load<E>(units), power));
  return stored;
}

/// Reads a tempo as the form reads a typed one and works out its result with the same
/// arithmetic and printed numbers; unlike the form, it takes the text only
/// when it is wholly one number, blanks around it aside. Leaves no
/// arithmetic error pending, so that every tempo stands alone.
template <ArithmeticEngine E>
class TempoCalculator {
 public:
  explicit TempoCalculator(const ResultOptions& options)
      : options_(options), classic_(options.classic_block()) {
    for (const NoteValue& note : options.notes) lengths_.push_back(note.quarters());
  }

  /// Fills the result for an accepted tempo.
  TempoReading calculate(std::string_view typed, TempoResult& result) const {
    DelayVariables v;
    const TempoReading reading = read_whole_tempo<E>(typed, v.bpm);
    if (reading.accepted()) {
      compute_delays<E>(v);
      print_into<E>(result.tempo, v.bpm);
      if (classic_) {
        result.notes.resize(5);
        const single delays[] = {v.delay_4_rounded, v.delay_8_rounded, v.delay_16_rounded,
                                 v.delay_32_rounded, v.delay_64_rounded};
        for (std::size_t i = 0; i < 5; ++i) print_into<E>(result.notes[i].ms, delays[i]);
      } else {
        note_results(v.beat_ms, result);
      }
      result.reverb.clear();
      if (options_.reverb) reverb_results(v.beat_ms, result);
    }
    clear_pending_float_error();
    return reading;
  }

 private:
  void note_results(single beat_ms, TempoResult& result) const {
    result.notes.resize(lengths_.size());
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
      const single delay = note_delay<E>(beat_ms, lengths_[i]);
      print_into<E>(result.notes[i].ms, rounded_to<E>(delay, options_.places));
      if (options_.hz) print_rate_into<E>(result.notes[i].hz, rate_in_hz<E>(delay));
    }
  }

  /// The pre-delay and the total are rounded as the delays are; the decay
  /// is the difference of the two rounded times, in whole units of the last
  /// place, so that the parts shown add up to the total shown.
  void reverb_results(single beat_ms, TempoResult& result) const {
    const Ext<E> power =
        scale_by_power_of_ten(load<E>(std::int64_t{1}), static_cast<std::int16_t>(options_.places));
    for (const ReverbPreset& preset : reverb_presets()) {
      const std::int64_t pre_delay = units_of<E>(note_delay<E>(beat_ms, preset.pre_delay), power);
      const std::int64_t total = units_of<E>(note_delay<E>(beat_ms, preset.total), power);
      ReverbResult& times = result.reverb.emplace_back();
      print_into<E>(times.pre_delay, time_of<E>(pre_delay, power));
      print_into<E>(times.decay, time_of<E>(total - pre_delay, power));
      print_into<E>(times.total, time_of<E>(total, power));
    }
  }

  const ResultOptions& options_;
  bool classic_;
  /// The note values' lengths in quarters, worked out once.
  std::vector<Quarters> lengths_;
};

}  // namespace bpm
