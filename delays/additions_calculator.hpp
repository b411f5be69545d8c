// The added parts of a tempo's result, worked out from its stored
// milliseconds per beat as its notes are: each time a note value's delay
// (times a whole number, divided by one, stored), rounded to the places as
// the delays are; the parts that make up a whole (a reverb's decay, a swung
// pair's short part) are the difference of the rounded whole and the other
// rounded part, so that the parts shown add up. A time in samples comes
// from the unrounded delay.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "delays/beat_lengths.hpp"
#include "delays/meter.hpp"
#include "delays/note_values.hpp"
#include "delays/result_additions.hpp"
#include "delays/result_options.hpp"
#include "delays/sample_rates.hpp"
#include "delays/swing.hpp"
#include "numbers/arithmetic_state.hpp"
#include "numbers/engine.hpp"
#include "numbers/single_steps.hpp"
#include "numbers/single_text.hpp"

namespace bpm {

template <ArithmeticEngine E>
class AdditionsCalculator {
 public:
  explicit AdditionsCalculator(const ResultOptions& options)
      : rates_(options.sample_rates), reverb_(options.reverb) {
    const Quarters beat = options.beat.quarters();
    for (const ReverbPreset& preset : reverb_presets()) {
      reverb_beats_.push_back(in_beats(preset.pre_delay, beat));
      reverb_beats_.push_back(in_beats(preset.total, beat));
    }
    if (options.meter) {
      for (const std::uint32_t bars : kBarCounts) {
        bar_beats_.push_back(in_beats(bars_length(*options.meter, bars), beat));
      }
    }
    if (options.swing) {
      for (const SwungNote& note : kSwungNotes) {
        swing_beats_.push_back(in_beats(note.pair, beat));
        swing_beats_.push_back(in_beats(long_part(note.pair, *options.swing), beat));
      }
    }
  }

  /// True when the options add anything.
  bool any() const { return !rates_.empty() || !bar_beats_.empty() || !swing_beats_.empty(); }

  /// Fills the additions for a tempo's stored milliseconds per beat, with
  /// the note values' lengths in beats; the milliseconds rounded to Places.
  template <int Places>
  void calculate(single beat_ms, std::span<const Quarters> note_beats,
                 ResultAdditions& added) const {
    // The samples' arithmetic cannot meet an error (see samples_of); its
    // state is the tempo's own all the same.
    ArithmeticState state;
    added.note_samples.clear();
    added.reverb_samples.clear();
    added.bars.ms.clear();
    added.bars.samples.clear();
    added.swing.ms.clear();
    added.swing.samples.clear();
    if (!rates_.empty()) {
      for (const Quarters length : note_beats)
        add_samples(state, added.note_samples, delay(beat_ms, length));
      if (reverb_) {
        for (std::size_t i = 0; i < reverb_beats_.size(); i += 2) {
          add_parts(state, added.reverb_samples, delay(beat_ms, reverb_beats_[i]),
                    delay(beat_ms, reverb_beats_[i + 1]));
        }
      }
    }
    for (const Quarters length : bar_beats_) {
      const single bar = delay(beat_ms, length);
      print(added.bars.ms.emplace_back(), places_stored<Places>(bar));
      add_samples(state, added.bars.samples, bar);
    }
    for (std::size_t i = 0; i < swing_beats_.size(); i += 2) {
      const single pair = delay(beat_ms, swing_beats_[i]);
      const single long_one = delay(beat_ms, swing_beats_[i + 1]);
      const double pair_units = units_of_places<Places>(pair);
      const double long_units = units_of_places<Places>(long_one);
      print(added.swing.ms.emplace_back(), from_units<Places>(pair_units));
      print(added.swing.ms.emplace_back(), from_units<Places>(long_units));
      print(added.swing.ms.emplace_back(), from_units<Places>(pair_units - long_units));
      add_whole_and_part(state, added.swing.samples, pair, long_one);
    }
  }

 private:
  /// A length's delay: as a note value's, in double as numbers/single_steps.hpp shows.
  static single delay(single beat_ms, Quarters length) {
    return scaled_stored(beat_ms, length.numerator, length.denominator);
  }

  static void print(NumberText& text, single value) {
    if (!set_single_text<E>(text, value)) text = NumberText{};
  }

  void add_samples(ArithmeticState& state, std::vector<NumberText>& samples, single time) const {
    for (const std::uint32_t rate : rates_) {
      set_count_text(samples.emplace_back(), samples_of<E>(state, time, rate));
    }
  }

  /// Three times at each rate, as samples: `parts` makes them of the
  /// samples of the two delays.
  template <class Parts>
  void add_three(ArithmeticState& state, std::vector<NumberText>& samples, single a, single b,
                 Parts parts) const {
    const std::size_t start = samples.size();
    const std::size_t count = rates_.size();
    samples.resize(start + 3 * count);
    for (std::size_t r = 0; r < count; ++r) {
      const std::array<std::int64_t, 3> three =
          parts(samples_of<E>(state, a, rates_[r]), samples_of<E>(state, b, rates_[r]));
      for (std::size_t k = 0; k < 3; ++k) set_count_text(samples[start + k * count + r], three[k]);
    }
  }

  /// A swung pair and its long part: the pair, the long part, and the pair
  /// less the long part.
  void add_whole_and_part(ArithmeticState& state, std::vector<NumberText>& samples, single whole,
                          single part) const {
    add_three(state, samples, whole, part, [](std::int64_t w, std::int64_t p) {
      return std::array<std::int64_t, 3>{w, p, w - p};
    });
  }

  /// A reverb's pre-delay and total: the pre-delay, the total less the
  /// pre-delay (the decay), and the total.
  void add_parts(ArithmeticState& state, std::vector<NumberText>& samples, single pre_delay,
                 single total) const {
    add_three(state, samples, pre_delay, total, [](std::int64_t p, std::int64_t t) {
      return std::array<std::int64_t, 3>{p, t - p, t};
    });
  }

  std::vector<std::uint32_t> rates_;
  bool reverb_;
  /// In beats: each preset's pre-delay and total, the one, two and four
  /// bars, and each swung note's pair and long part.
  std::vector<Quarters> reverb_beats_, bar_beats_, swing_beats_;
};

}  // namespace bpm
