// The rounding function: a number rounded to a count of decimal places.
#pragma once

#include <cstdint>

#include "numbers/arithmetic.hpp"
#include "numbers/extended.hpp"
#include "numbers/run_time_error.hpp"
#include "numbers/scaling.hpp"

namespace bpm {

/// The number rounded to 0 to 18 decimal places, halves to even; any other
/// count raises run-time error 5 before any arithmetic.
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> round_places(ArithmeticState& state, Ext<E> x,
                                                  std::int16_t places) {
  if (static_cast<std::uint16_t>(places) > 18) raise_error(5);
  const Ext<E> power = scale_by_power_of_ten(state, load<E>(std::int64_t{1}), places);
  return divide(state, round_to_integer(state, multiply(state, x, power)), power);
}

}  // namespace bpm
