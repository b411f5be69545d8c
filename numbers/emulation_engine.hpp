// The extended arithmetic in integer operations, the same bits on every
// host.
#pragma once

#include <cstdint>

#include "numbers/engine.hpp"
#include "numbers/extended.hpp"

namespace bpm {

/// The extended arithmetic in integer operations: the same bits on every
/// host as the x87 unit gives with a 64-bit significand, rounding to nearest
/// with ties to even and every exception masked. Its values are the bits.
struct EmulationEngine {
  using Value = Extended;
  static constexpr const char* kName = "emulation";

  static constexpr Value from_bits(Extended x) { return x; }
  static constexpr Extended to_bits(Value v) { return v; }

  static Value from_single(single value);
  static Value from_integer(std::int64_t value);

  static Outcome<Value> multiply(Value a, Value b);
  static Outcome<Value> divide(Value dividend, Value divisor);
  static Outcome<Value> round_to_integer(Value x);
  static Outcome<Order> compare(Value a, Value b);
  static Outcome<single> to_single(Value x);
  static Outcome<std::int64_t> to_integer(Value x);

  static bool is_zero(Value v) { return bpm::is_zero(v); }
  static bool is_finite(Value v) { return bpm::is_finite(v); }
  static bool is_negative(Value v) { return bpm::is_negative(v); }
  static Value absolute(Value v) { return bpm::absolute(v); }
  static Value negated(Value v) { return bpm::negated(v); }
  static int binary_exponent(Value v) { return bpm::binary_exponent(v); }
};

static_assert(ArithmeticEngine<EmulationEngine>);

}  // namespace bpm
