/*
 * Checks a typed tempo and derives from it the milliseconds of a beat and its fractions. Results
 * are worked out as Extended but kept as singles. compute_delays divides by values from the stored
 * bpm without checking it, so take_tempo has to accept the tempo first.
 */
#include "script/delay_arithmetic.hpp"

#include <cstdint>

#include "lifecycle/code_location.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/rounding.hpp"

namespace bpm {

namespace {

Extended constant(std::int64_t value) {
  return load(value);
}

}  // namespace

bool tempo_in_range(single bpm) {
  const Extended tempo = load(bpm);
  if (compare(constant(1), tempo) == Order::greater) return false;
  if (compare(constant(32764), tempo) == Order::less) return false;
  return true;
}

bool take_tempo(single& bpm, Extended typed) {
  // The store comes before the range check, so a typed 0.5 returns false but has already replaced
  // bpm.
  return store_if_in_range(bpm, typed) && tempo_in_range(bpm);
}

void compute_delays(DelayVariables& v, std::uint16_t first_location) {
  // Each step works from the stored single of the step before: the two stored
  // intermediates are what makes a tempo of 64 give 937 ms, not 938.
  store(v.beats_per_second, divide(load(v.bpm), constant(60)));
  store(v.beat_ms, divide(constant(1000), load(v.beats_per_second)));

  std::uint16_t location = first_location;
  const auto rounded = [&location](single& destination, single delay) {
    // Set before each rounding so that an error report names the right call: first_location, then
    // 16 more each time, up to 64 more.
    set_code_location(location);
    location = static_cast<std::uint16_t>(location + 16);
    store(destination, round_places(load(delay), 0));
  };

  v.delay_4 = v.beat_ms;
  rounded(v.delay_4_rounded, v.delay_4);
  store(v.delay_8, divide(load(v.beat_ms), constant(2)));
  rounded(v.delay_8_rounded, v.delay_8);
  store(v.delay_16, divide(load(v.beat_ms), constant(4)));
  rounded(v.delay_16_rounded, v.delay_16);
  store(v.delay_32, divide(load(v.beat_ms), constant(8)));
  // Halves go to even: at 120 bpm delay_32 is 62.5 and rounds to 62.
  rounded(v.delay_32_rounded, v.delay_32);
  store(v.delay_64, divide(load(v.beat_ms), constant(16)));
  rounded(v.delay_64_rounded, v.delay_64);
}

}  // namespace bpm
