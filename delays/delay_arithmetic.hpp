// The delay arithmetic of the form: a tempo's range check, the beat and the
// five note delays, each step stored as a single as the form stores it.
#pragma once

#include <cstdint>

#include "delays/tempo_range.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/extended.hpp"
#include "numbers/rounding.hpp"

namespace bpm {

/// The numbers of the main script; all start at 0.
struct DelayVariables {
  single bpm = 0;
  single beats_per_second = 0;
  single beat_ms = 0;
  single delay_4 = 0, delay_4_rounded = 0;
  single delay_8 = 0, delay_8_rounded = 0;
  single delay_16 = 0, delay_16_rounded = 0;
  single delay_32 = 0, delay_32_rounded = 0;
  single delay_64 = 0, delay_64_rounded = 0;
};

/// The tempo check, made on the stored value: 1 <= bpm <= 32764, both bounds
/// exact, the lower one tested first.
template <ArithmeticEngine E>
bool tempo_in_range(ArithmeticState& state, single bpm) {
  const Ext<E> tempo = load<E>(bpm);
  if (compare(state, load<E>(std::int64_t{kLeastTempo}), tempo) == Order::greater) return false;
  if (compare(state, load<E>(std::int64_t{kGreatestTempo}), tempo) == Order::less) return false;
  return true;
}

/// Stores the number read for a tempo into bpm and checks the range. A
/// number too large for a single is out of range like any other: bpm keeps
/// its value, and no arithmetic error is left pending to end a later tempo.
template <ArithmeticEngine E>
bool take_tempo(ArithmeticState& state, single& bpm, Ext<E> typed) {
  return store_if_in_range(state, bpm, typed) && tempo_in_range<E>(state, bpm);
}

/// What runs before none of the five roundings.
struct NothingBeforeRounding {
  void operator()(int /*rounding*/) const {}
};

/// beats per second, milliseconds per beat and the ten note delays, each
/// stored as a single before the next step reads it. `before_rounding` runs
/// before each of the five round_places calls with its number, 0 to 4: the
/// form marks its code location there.
template <ArithmeticEngine E, class BeforeRounding = NothingBeforeRounding>
void compute_delays(ArithmeticState& state, DelayVariables& v,
                    BeforeRounding before_rounding = {}) {
  // Each step works from the stored single of the step before: the two stored
  // intermediates are what makes a tempo of 64 give 937 ms, not 938.
  store(state, v.beats_per_second, divide(state, load<E>(v.bpm), load<E>(std::int64_t{60})));
  store(state, v.beat_ms, divide(state, load<E>(std::int64_t{1000}), load<E>(v.beats_per_second)));

  int rounding = 0;
  const auto rounded = [&](single& destination, single delay) {
    before_rounding(rounding++);
    store(state, destination, round_places(state, load<E>(delay), 0));
  };
  const auto halved = [&state, &v](single& destination, std::int64_t divisor) {
    store(state, destination, divide(state, load<E>(v.beat_ms), load<E>(divisor)));
  };

  v.delay_4 = v.beat_ms;
  rounded(v.delay_4_rounded, v.delay_4);
  halved(v.delay_8, 2);
  rounded(v.delay_8_rounded, v.delay_8);
  halved(v.delay_16, 4);
  rounded(v.delay_16_rounded, v.delay_16);
  halved(v.delay_32, 8);
  rounded(v.delay_32_rounded, v.delay_32);
  halved(v.delay_64, 16);
  rounded(v.delay_64_rounded, v.delay_64);
}

// The same on the state's engine.
bool tempo_in_range(ArithmeticState& state, single bpm);
bool take_tempo(ArithmeticState& state, single& bpm, Extended typed);
void compute_delays(ArithmeticState& state, DelayVariables& v,
                    void (*before_rounding)(int rounding) = nullptr);

}  // namespace bpm
