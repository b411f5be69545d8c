// The result of one tempo, every number in its printed form, and the
// calculator that works it out on one engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "delays/additions_calculator.hpp"
#include "delays/beat_lengths.hpp"
#include "delays/note_values.hpp"
#include "delays/result_additions.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_range.hpp"
#include "delays/tempo_reading.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/number_format.hpp"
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

/// Reads a tempo as the form reads a typed one and works out its result with the same
/// arithmetic and printed numbers; unlike the form, it takes the text only
/// when it is wholly one number, blanks around it aside. Leaves no
/// arithmetic error pending, so that every tempo stands alone.
///
/// An accepted tempo lies from 1 to 32764, so that no step of its result
/// can overflow, divide by zero or meet an invalid operand: each step runs
/// in double as the single steps of numbers/single_steps.hpp, which store
/// the same singles as the steps in extended would (the tests hold them to
/// those), on every engine.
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
        const bool accepted = bpm >= kLeastTempo && bpm <= kGreatestTempo;
        return {accepted ? TempoReading::Verdict::accepted : TempoReading::Verdict::out_of_range,
                {},
                {}};
      }
    }
    // An error of the reading (a tempo too large for a single) goes with
    // the state, which the next tempo does not see.
    ArithmeticState state;
    return read_whole_tempo<E>(state, typed, bpm);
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
