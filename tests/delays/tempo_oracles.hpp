// The arithmetic of a result the long way, step by step in extended as the
// form computes its delays: the oracles that the tempo calculator's short
// ways in double are held to.
#pragma once

#include <cstdint>

#include "delays/note_values.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/rounding.hpp"

namespace bpm::test {

/// The delay of a length in quarter notes, from the stored milliseconds per
/// beat as the form computes its five: times the numerator (left out when it
/// is 1), divided by the denominator, each step in extended, stored as a
/// single.
template <ArithmeticEngine E>
single note_delay(ArithmeticState& state, single beat_ms, Quarters length) {
  Ext<E> delay = load<E>(beat_ms);
  if (length.numerator != 1) {
    delay = multiply(state, delay, load<E>(std::int64_t{length.numerator}));
  }
  single stored = 0;
  store(state, stored, divide(state, delay, load<E>(std::int64_t{length.denominator})));
  return stored;
}

/// The value rounded to that many decimal places, stored as a single.
template <ArithmeticEngine E>
single rounded_to(ArithmeticState& state, single value, int places) {
  single stored = 0;
  store(state, stored, round_places(state, load<E>(value), static_cast<std::int16_t>(places)));
  return stored;
}

/// The rate of a delay in Hz: 1000 divided by the unrounded stored delay,
/// stored.
template <ArithmeticEngine E>
single rate_in_hz(ArithmeticState& state, single delay) {
  single stored = 0;
  store(state, stored, divide(state, load<E>(std::int64_t{1000}), load<E>(delay)));
  return stored;
}

/// A time rounded to decimal places as a whole number of their units: the
/// time times 10^places, to the nearest whole number, halves to even.
template <ArithmeticEngine E>
std::int64_t units_of(ArithmeticState& state, single time, Ext<E> power) {
  std::int64_t units = 0;
  store(state, units, round_to_integer(state, multiply(state, load<E>(time), power)));
  return units;
}

/// A number of units as milliseconds, stored: the units divided by
/// 10^places, as round_places ends.
template <ArithmeticEngine E>
single time_of(ArithmeticState& state, std::int64_t units, Ext<E> power) {
  single stored = 0;
  store(state, stored, divide(state, load<E>(units), power));
  return stored;
}

}  // namespace bpm::test
