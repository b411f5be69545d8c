// What an engine of the extended arithmetic is: its operations, their
// outcomes and the exception flags they raise.
#pragma once

#include <concepts>
#include <cstdint>

#include "numbers/extended.hpp"

namespace bpm {

/// The exception flags that an operation may raise, as bits.
enum FloatFlag : std::uint8_t {
  kFlagInvalid = 0x01,
  kFlagZeroDivide = 0x04,
  kFlagOverflow = 0x08,
};

/// How two values compare; unordered when either is not a number.
enum class Order : std::uint8_t { less, equal, greater, unordered };

template <typename T>
struct Outcome {
  /// The result as the operation delivers it with every exception masked.
  T value{};
  /// The exceptions that the operation raised (FloatFlag bits).
  std::uint8_t flags = 0;
};

/// One implementation of the extended arithmetic, as a type with static
/// operations on its own `Value`: round to nearest, ties to even, 64-bit
/// significand, every exception answered with its masked result and
/// reported in the flags. The program's arithmetic is written once, as
/// templates over such a type, and instantiated for each engine.
template <class E>
concept ArithmeticEngine = requires(typename E::Value v, Extended x, single s, std::int64_t i) {
  { E::from_bits(x) } -> std::same_as<typename E::Value>;
  { E::to_bits(v) } -> std::same_as<Extended>;
  { E::from_single(s) } -> std::same_as<typename E::Value>;
  { E::from_integer(i) } -> std::same_as<typename E::Value>;
  { E::multiply(v, v) } -> std::same_as<Outcome<typename E::Value>>;
  { E::divide(v, v) } -> std::same_as<Outcome<typename E::Value>>;
  { E::round_to_integer(v) } -> std::same_as<Outcome<typename E::Value>>;
  { E::compare(v, v) } -> std::same_as<Outcome<Order>>;
  { E::to_single(v) } -> std::same_as<Outcome<single>>;
  { E::to_integer(v) } -> std::same_as<Outcome<std::int64_t>>;
  { E::is_zero(v) } -> std::same_as<bool>;
  { E::is_finite(v) } -> std::same_as<bool>;
  { E::is_negative(v) } -> std::same_as<bool>;
  { E::absolute(v) } -> std::same_as<typename E::Value>;
  { E::negated(v) } -> std::same_as<typename E::Value>;
  { E::binary_exponent(v) } -> std::same_as<int>;
};

}  // namespace bpm
