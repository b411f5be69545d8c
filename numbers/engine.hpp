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

/// An engine behind one interface of virtual calls on the bits of its
/// values: for the tests, which hold the engines to each other and to fixed
/// answers operation by operation, and for naming the engine in use.
class Engine {
 public:
  virtual ~Engine() = default;

  /// Exact loads.
  virtual Extended from_single(single value) const = 0;
  virtual Extended from_integer(std::int64_t value) const = 0;

  virtual Outcome<Extended> multiply(Extended a, Extended b) const = 0;
  virtual Outcome<Extended> divide(Extended dividend, Extended divisor) const = 0;
  /// The nearest whole number, ties to even; a zero keeps the sign of x.
  virtual Outcome<Extended> round_to_integer(Extended x) const = 0;
  virtual Outcome<Order> compare(Extended a, Extended b) const = 0;

  /// The store into a single: rounded to 24 bits, ties to even.
  virtual Outcome<single> to_single(Extended x) const = 0;
  /// The store into a 64-bit integer, rounded to nearest, ties to even.
  virtual Outcome<std::int64_t> to_integer(Extended x) const = 0;

  /// A name for reports and benchmarks.
  virtual const char* name() const = 0;
};

/// The engine on x87 hardware, or nullptr where the host's long double is not
/// x87 double-extended.
const Engine* native_engine();

/// The software engine: the same results on every host.
const Engine& emulation_engine();

}  // namespace bpm
