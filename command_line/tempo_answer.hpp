#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "command_line/note_values.hpp"
#include "command_line/options.hpp"
#include "input/input_items.hpp"
#include "input/line_editor.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/float_errors.hpp"
#include "numbers/number_format.hpp"
#include "numbers/rounding.hpp"
#include "numbers/single_steps.hpp"
#include "numbers/single_text.hpp"
#include "script/delay_arithmetic.hpp"

namespace bpm {

/// A note value's delay and rate at one tempo, as printed numbers.
struct NoteAnswer {
  NumberText ms;
  NumberText hz;
};

/// A reverb preset's three times at one tempo.
struct ReverbAnswer {
  NumberText pre_delay;
  NumberText decay;
  NumberText total;
};

/// What one accepted tempo is answered with, every number in its printed
/// form: the tempo as it was understood, the note values in the order asked
/// for, and the reverb presets when asked for.
struct TempoAnswer {
  NumberText tempo;
  std::vector<NoteAnswer> notes;
  std::vector<ReverbAnswer> reverb;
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
  if (!set_single_text<E>(text, value)) text = NumberText{};
}

/// Reads a tempo exactly as the form reads a typed one and answers it with
/// the same arithmetic and printed numbers. Leaves no arithmetic error
/// pending, so that every tempo stands alone.
///
/// An accepted tempo lies from 1 to 32764, so that no step of its answer
/// can overflow, divide by zero or meet an invalid operand: each step runs
/// in double as the single steps of numbers/single_steps.hpp, which store
/// the same singles as the extended arithmetic, on every engine.
template <ArithmeticEngine E>
class TempoAnswerer {
 public:
  explicit TempoAnswerer(const AnswerOptions& options)
      : options_(options), classic_(options.classic_block()) {
    for (const NoteValue& note : options.notes) lengths_.push_back(note.quarters());
  }

  /// Fills the answer; false when the tempo is rejected.
  bool answer(std::string_view typed, TempoAnswer& answer) const {
    single bpm = 0;
    if (!accepted_tempo(typed, bpm)) return false;
    // The form's steps: beats per second, then milliseconds per beat from it.
    const single beat_ms = quotient_stored(1000, quotient_stored(bpm, 60));
    print_into<E>(answer.tempo, bpm);
    switch (options_.places) {
      case 1:
        answer_with<1>(beat_ms, answer);
        break;
      case 2:
        answer_with<2>(beat_ms, answer);
        break;
      default:
        answer_with<0>(beat_ms, answer);
        break;
    }
    return true;
  }

 private:
  /// Reads the tempo into bpm as the form stores it; false when it is out of
  /// range. A plain decimal is read on the short way.
  static bool accepted_tempo(std::string_view typed, single& bpm) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(typed.data());
    const auto count =
        static_cast<std::uint16_t>(std::min<std::size_t>(typed.size(), kMaxLineLength));
    if (const std::optional<single> plain = stored_plain_decimal(bytes, count)) {
      bpm = *plain;
      // Both bounds are exact, so the comparisons in single are the form's.
      return bpm >= 1 && bpm <= 32764;
    }
    fill_input_line(typed);
    const bool accepted = take_tempo(bpm, input_number_item<E>());
    clear_pending_float_error();
    return accepted;
  }

  /// The notes and the reverb times, the milliseconds rounded to Places.
  template <int Places>
  void answer_with(single beat_ms, TempoAnswer& answer) const {
    if (classic_) {
      answer_classic_block(beat_ms, answer);
    } else {
      answer_notes<Places>(beat_ms, answer);
    }
    answer.reverb.clear();
    if (options_.reverb) answer_reverb<Places>(beat_ms, answer);
  }

  /// The form's five delays: the milliseconds per beat halved, stored,
  /// rounded to a whole number.
  void answer_classic_block(single beat_ms, TempoAnswer& answer) const {
    answer.notes.resize(5);
    for (std::size_t i = 0; i < 5; ++i) {
      const single delay = quotient_stored(beat_ms, static_cast<single>(1u << i));
      print_into<E>(answer.notes[i].ms, whole_stored(delay));
    }
  }

  template <int Places>
  void answer_notes(single beat_ms, TempoAnswer& answer) const {
    answer.notes.resize(lengths_.size());
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
      const single delay = scaled_stored(beat_ms, lengths_[i].numerator, lengths_[i].denominator);
      print_into<E>(answer.notes[i].ms, places_stored<Places>(delay));
      // The rate: 1000 divided by the unrounded stored delay, stored, then
      // rounded to two places.
      if (options_.hz)
        print_into<E>(answer.notes[i].hz, places_stored<2>(quotient_stored(1000, delay)));
    }
  }

  template <int Places>
  void answer_reverb(single beat_ms, TempoAnswer& answer) const {
    const auto time = [&](NumberText& text, Quarters length) {
      print_into<E>(text, places_stored<Places>(
                              scaled_stored(beat_ms, length.numerator, length.denominator)));
    };
    for (const ReverbPreset& preset : reverb_presets()) {
      ReverbAnswer& times = answer.reverb.emplace_back();
      time(times.pre_delay, preset.pre_delay);
      time(times.decay, preset.decay);
      time(times.total, preset.total);
    }
  }

  const AnswerOptions& options_;
  bool classic_;
  /// The note values' lengths in quarters, worked out once.
  std::vector<Quarters> lengths_;
};

}  // namespace bpm
