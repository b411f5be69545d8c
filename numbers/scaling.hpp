// A value scaled by a power of ten, built apart from it and applied once.
#pragma once

#include <cstdint>

#include "numbers/arithmetic.hpp"
#include "numbers/extended.hpp"
#include "numbers/powers_of_ten.hpp"

namespace bpm {

/// v × 10^m for m > 0, v ÷ 10^|m| for m < 0, v for m = 0; m from -8192 to 8192.
/// The power is built apart from v, from the table, and applied once.
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> scale_by_power_of_ten(ArithmeticState& state, Ext<E> v,
                                                           std::int16_t m) {
  using Powers = PowersOfTenOn<E>;
  int remaining = m;
  const Ext<E> ten_to_4096{Powers::large[9]};
  if (remaining > 4096) {
    v = multiply(state, v, ten_to_4096);
    remaining -= 4096;
  }
  if (remaining < -4096) {
    v = divide(state, v, ten_to_4096);
    remaining += 4096;
  }
  if (remaining == 0) return v;

  const unsigned magnitude = static_cast<unsigned>(remaining < 0 ? -remaining : remaining);
  Ext<E> power = load<E>(std::int64_t{POWERS_OF_TEN.small[magnitude % 8]});
  unsigned octets = magnitude / 8;
  for (std::size_t bit = 0; octets != 0; ++bit, octets >>= 1) {
    if (octets & 1u) power = multiply(state, power, Ext<E>{Powers::large[bit]});
  }
  return remaining > 0 ? multiply(state, v, power) : divide(state, v, power);
}

}  // namespace bpm
