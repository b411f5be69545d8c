// Tempo from a delay time: "my delay is set to 375 ms, what tempo is that?"
// For each note value asked for, the tempo at which that note lasts the
// time, rounded to the tempo's places and marked when it lies outside the
// tempos the program takes, so that each tempo shown, given back to the
// program with the same note, answers with that time (within the rounding
// of the places shown).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "delays/beat_lengths.hpp"
#include "delays/delay_arithmetic.hpp"
#include "delays/note_values.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_reading.hpp"
#include "delays/tempo_result.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/number_format.hpp"
#include "numbers/rounding.hpp"

namespace bpm {

/// The delay times taken: from 0.001 ms (as a single) to 10^9 ms, which
/// hold every delay the program shows; the tempos they give then lie well
/// inside the range of a single.
inline constexpr single kShortestDelayTime = 0.001f;
inline constexpr single kLongestDelayTime = 1e9f;

/// The decimals of a delay time's tempos unless --tempo-places says
/// otherwise, as many as a tapped tempo's.
inline constexpr int kDelayTimeTempoPlaces = 1;

/// A note value's tempo for a delay time.
struct DelayTimeTempo {
  NumberText tempo;
  /// The tempo shown lies from 1 to 32764, so the program takes it.
  bool in_range = false;
};

/// The result of one delay time: the time as it was understood and, for
/// each note value in the order asked for, its tempo.
struct DelayTimeResult {
  /// The song's name shown safely; empty when the line has none.
  std::string name;
  NumberText ms;
  std::vector<DelayTimeTempo> tempos;
};

/// The tempo of one note value for a delay time t, with the note as n/d
/// beats: a note lasts 60000 / bpm × n / d ms, so bpm = 60000 n ÷ (t d).
/// Both products are exact in extended (60000 n below 2^42, t d below
/// 2^53), and the quotient is rounded once, then stored as a single.
template <ArithmeticEngine E>
single tempo_for_delay(ArithmeticState& state, single delay_time, Quarters beats) {
  const Ext<E> whole_beats = load<E>(std::int64_t{60000} * beats.numerator);
  const Ext<E> time =
      multiply(state, load<E>(delay_time), load<E>(std::int64_t{beats.denominator}));
  single bpm = 0;
  store(state, bpm, divide(state, whole_beats, time));
  return bpm;
}

/// Works out delay times' tempos, in the extended arithmetic of the engine
/// E; the options are those of the tempos' results, and `tempo_places` the
/// decimals of the tempos shown.
template <ArithmeticEngine E>
class DelayTimeCalculator {
 public:
  DelayTimeCalculator(const ResultOptions& options, int tempo_places)
      : tempo_places_(static_cast<std::int16_t>(tempo_places)) {
    for (const NoteValue& note : options.notes) {
      beats_.push_back(in_beats(note.quarters(), options.beat.quarters()));
    }
  }

  /// Fills the result for a delay time's text, read as a tempo is read:
  /// wholly one number, blanks around it aside. A time outside 0.001 to
  /// 10^9 ms is refused as out of range.
  TempoReading calculate(std::string_view typed, DelayTimeResult& result) const {
    single time = 0;
    // An error of the reading (a time too large for a single) or of the
    // arithmetic goes with the state, which the next time does not see.
    ArithmeticState state;
    TempoReading reading = read_whole_tempo<E>(state, typed, time);
    if (reading.verdict == TempoReading::Verdict::not_a_number) return reading;
    // The tempo's range says nothing of a time; a number too large for a
    // single left the time at 0.
    if (!(time >= kShortestDelayTime && time <= kLongestDelayTime)) {
      return {TempoReading::Verdict::delay_time_out_of_range, {}, {}};
    }
    print_into<E>(result.ms, time);
    result.tempos.resize(beats_.size());
    for (std::size_t i = 0; i < beats_.size(); ++i) {
      single shown = 0;
      store(
          state, shown,
          round_places(state, load<E>(tempo_for_delay<E>(state, time, beats_[i])), tempo_places_));
      print_into<E>(result.tempos[i].tempo, shown);
      result.tempos[i].in_range = tempo_in_range<E>(state, shown);
    }
    return {TempoReading::Verdict::accepted, {}, {}};
  }

 private:
  std::int16_t tempo_places_;
  /// Each note value's length in beats.
  std::vector<Quarters> beats_;
};

}  // namespace bpm
