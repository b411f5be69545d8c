#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "delays/additions_calculator.hpp"
#include "delays/beat_lengths.hpp"
#include "delays/delay_arithmetic.hpp"
#include "delays/note_values.hpp"
#include "delays/result_additions.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_reading.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/decimal_digits.hpp"
#include "numbers/float_errors.hpp"
#include "numbers/number_format.hpp"
#include "numbers/rounding.hpp"
#include "numbers/scaling.hpp"
#include "numbers/single_steps.hpp"
#include "numbers/single_text.hpp"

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
  /// The song's name shown safely; empty when the tempo has none.
  std::string name;
  /// Samples, bars and swing, as the options ask.
  ResultAdditions added;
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

/// The significant digits of a rate: a slow one (0.004167 Hz for a whole
/// note at 1 BPM) keeps its digits, where decimal places would make it 0.
inline constexpr int kRateDigits = 4;

/// Sets `text` to the printed form of a stored value.
template <ArithmeticEngine E>
void print_into(NumberText& text, single value) {
  if (!set_single_text<E>(text, value)) text = NumberText{};
}

/// Sets `text` to the printed form of a rate with its first four significant
/// digits, the last rounded half up on the digit after it as every printed
/// number is, shown as the other numbers are: plain while seven digits show
/// it (0.01563, 139800), else in the exponent form.
template <ArithmeticEngine E>
void print_rate_into(NumberText& text, single rate) {
  if (!set_single_text<E, kRateDigits>(text, rate)) text = NumberText{};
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
///
/// The functions above are the arithmetic of a result, step by step in
/// extended. An accepted tempo lies from 1 to 32764, so that no step of its
/// result can overflow, divide by zero or meet an invalid operand: each
/// step runs in double as the single steps of numbers/single_steps.hpp,
/// which store the same singles as the extended steps, on every engine.
template <ArithmeticEngine E>
class TempoCalculator {
 public:
  explicit TempoCalculator(const ResultOptions& options)
      : options_(options),
        classic_(options.classic_block() && options.beat == kQuarterBeat),
        additions_(options) {
    // Every length is measured in the beat that the tempo counts.
    const Quarters beat = options.beat.quarters();
    for (const NoteValue& note : options.notes) lengths_.push_back(in_beats(note.quarters(), beat));
    for (const ReverbPreset& preset : reverb_presets()) {
      reverb_lengths_.push_back({in_beats(preset.pre_delay, beat), in_beats(preset.total, beat)});
    }
  }

  /// Fills the result for an accepted tempo.
  TempoReading calculate(std::string_view typed, TempoResult& result) const {
    single bpm = 0;
    const TempoReading reading = read(typed, bpm);
    if (!reading.accepted()) return reading;
    // The form's steps: beats per second, then milliseconds per beat from it.
    const single beat_ms = quotient_stored(1000, quotient_stored(bpm, 60));
    print_into<E>(result.tempo, bpm);
    switch (options_.places) {
      case 1:
        results_with<1>(beat_ms, result);
        break;
      case 2:
        results_with<2>(beat_ms, result);
        break;
      default:
        results_with<0>(beat_ms, result);
        break;
    }
    return reading;
  }

 private:
  /// Reads the tempo into bpm as the form stores it. A plain decimal, the
  /// most common text, is read on the short way.
  static TempoReading read(std::string_view typed, single& bpm) {
    if (typed.size() <= kLongestTempoText) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(typed.data());
      if (const std::optional<single> plain =
              stored_plain_decimal(bytes, static_cast<std::uint16_t>(typed.size()))) {
        bpm = *plain;
        // Both bounds are exact, so the comparisons in single are the form's.
        const bool accepted = bpm >= 1 && bpm <= 32764;
        return {accepted ? TempoReading::Verdict::accepted : TempoReading::Verdict::out_of_range,
                {},
                {}};
      }
    }
    const TempoReading reading = read_whole_tempo<E>(typed, bpm);
    clear_pending_float_error();
    return reading;
  }

  /// The notes and the reverb times, the milliseconds rounded to Places.
  template <int Places>
  void results_with(single beat_ms, TempoResult& result) const {
    if (classic_) {
      classic_block_results(beat_ms, result);
    } else {
      note_results<Places>(beat_ms, result);
    }
    result.reverb.clear();
    if (options_.reverb) reverb_results<Places>(beat_ms, result);
    if (additions_.any()) additions_.template calculate<Places>(beat_ms, lengths_, result.added);
  }

  /// The form's five delays: the milliseconds per beat halved, stored,
  /// rounded to a whole number.
  void classic_block_results(single beat_ms, TempoResult& result) const {
    result.notes.resize(5);
    for (std::size_t i = 0; i < 5; ++i) {
      const single delay = quotient_stored(beat_ms, static_cast<single>(1u << i));
      print_into<E>(result.notes[i].ms, whole_stored(delay));
    }
  }

  template <int Places>
  void note_results(single beat_ms, TempoResult& result) const {
    result.notes.resize(lengths_.size());
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
      const single delay = scaled_stored(beat_ms, lengths_[i].numerator, lengths_[i].denominator);
      print_into<E>(result.notes[i].ms, places_stored<Places>(delay));
      if (options_.hz) print_rate_into<E>(result.notes[i].hz, quotient_stored(1000, delay));
    }
  }

  /// The pre-delay and the total are rounded as the delays are; the decay
  /// is the difference of the two rounded times, in whole units of the last
  /// place, so that the parts shown add up to the total shown.
  template <int Places>
  void reverb_results(single beat_ms, TempoResult& result) const {
    const auto units = [beat_ms](Quarters length) {
      return units_of_places<Places>(scaled_stored(beat_ms, length.numerator, length.denominator));
    };
    for (const auto& [pre_delay_length, total_length] : reverb_lengths_) {
      const double pre_delay = units(pre_delay_length), total = units(total_length);
      ReverbResult& times = result.reverb.emplace_back();
      print_into<E>(times.pre_delay, from_units<Places>(pre_delay));
      print_into<E>(times.decay, from_units<Places>(total - pre_delay));
      print_into<E>(times.total, from_units<Places>(total));
    }
  }

  const ResultOptions& options_;
  /// The form's five notes of a quarter-note beat, the classic block's.
  bool classic_;
  AdditionsCalculator<E> additions_;
  /// The note values' lengths in beats, worked out once.
  std::vector<Quarters> lengths_;
  /// The reverb presets' pre-delay and total in beats.
  std::vector<std::pair<Quarters, Quarters>> reverb_lengths_;
};

}  // namespace bpm
