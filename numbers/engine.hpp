#pragma once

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

/// One implementation of the extended arithmetic: round to nearest, ties to
/// even, 64-bit significand, every exception answered with its masked result
/// and reported in the flags.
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
