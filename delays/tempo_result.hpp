#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "delays/delay_arithmetic.hpp"
#include "delays/note_values.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_reading.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/float_errors.hpp"
#include "numbers/number_format.hpp"
#include "numbers/rounding.hpp"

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

/// The rate of a delay: 1000 divided by the unrounded stored delay, stored,
/// then rounded to two places.
template <ArithmeticEngine E>
single rate_in_hz(single delay) {
  single stored = 0;
  store(stored, divide(load<E>(std::int64_t{1000}), load<E>(delay)));
  return rounded_to<E>(stored, 2);
}

/// Sets `text` to the printed form of a stored value.
template <ArithmeticEngine E>
void print_into(NumberText& text, single value) {
  if (!set_number_text(text, load<E>(value), 7)) text = NumberText{};
}

/// Reads a tempo exactly as the form reads a typed one and works out its result with
/// the same arithmetic and printed numbers. Leaves no arithmetic error
/// pending, so that every tempo stands alone.
template <ArithmeticEngine E>
class TempoCalculator {
 public:
  explicit TempoCalculator(const ResultOptions& options)
      : options_(options), classic_(options.classic_block()) {
    for (const NoteValue& note : options.notes) lengths_.push_back(note.quarters());
  }

  /// Fills the result; false when the tempo is rejected.
  bool calculate(std::string_view typed, TempoResult& result) const {
    DelayVariables v;
    const bool accepted = read_tempo<E>(typed, v.bpm);
    if (accepted) {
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
    return accepted;
  }

 private:
  void note_results(single beat_ms, TempoResult& result) const {
    result.notes.resize(lengths_.size());
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
      const single delay = note_delay<E>(beat_ms, lengths_[i]);
      print_into<E>(result.notes[i].ms, rounded_to<E>(delay, options_.places));
      if (options_.hz) print_into<E>(result.notes[i].hz, rate_in_hz<E>(delay));
    }
  }

  void reverb_results(single beat_ms, TempoResult& result) const {
    const auto time = [&](NumberText& text, Quarters length) {
      print_into<E>(text, rounded_to<E>(note_delay<E>(beat_ms, length), options_.places));
    };
    for (const ReverbPreset& preset : reverb_presets()) {
      ReverbResult& times = result.reverb.emplace_back();
      time(times.pre_delay, preset.pre_delay);
      time(times.decay, preset.decay);
      time(times.total, preset.total);
    }
  }

  const ResultOptions& options_;
  bool classic_;
  /// The note values' lengths in quarters, worked out once.
  std::vector<Quarters> lengths_;
};

}  // namespace bpm
