// What a tempo's result holds beyond its notes and reverb presets, each with
// its option: the times in samples (--sample-rate), the lengths of bars
// (--meter) and the swung pairs (--swing), every number in its printed form.
#pragma once

#include <cstddef>
#include <vector>

#include "numbers/number_format.hpp"

namespace bpm {

/// A list of times and, for each, its samples at every rate: time i at rate
/// r is samples[i × rates + r].
struct TimesInSamples {
  std::vector<NumberText> ms;
  std::vector<NumberText> samples;
};

/// The parts of a swung pair, in their order.
enum SwingPart : std::size_t { kSwingPair, kSwingLong, kSwingShort, kSwingParts };

struct ResultAdditions {
  /// The note values' delays in samples, in the order of the notes (their
  /// times are the notes' own).
  std::vector<NumberText> note_samples;
  /// The reverb presets' pre-delay, decay and total in samples: preset p,
  /// part k (0 to 2), rate r at [(p × 3 + k) × rates + r].
  std::vector<NumberText> reverb_samples;
  /// One, two and four bars of the meter.
  TimesInSamples bars;
  /// For the 1/8 and then the 1/16 note: the pair, its long part and its
  /// short part (SwingPart).
  TimesInSamples swing;
};

}  // namespace bpm
