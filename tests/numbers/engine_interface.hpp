// The engines behind one interface, for the tests that hold them to each
// other operation by operation.
#pragma once

#include <cstdint>

#include "numbers/engine.hpp"
#include "numbers/extended.hpp"

namespace bpm {

/// An engine behind one interface of virtual calls on the bits of its
/// values, so that the tests can hold the engines to each other and to
/// fixed answers operation by operation.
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

  /// A name for reports.
  virtual const char* name() const = 0;
};

/// The engine on x87 hardware, or nullptr where the host's long double is not
/// x87 double-extended.
const Engine* native_engine();

/// The software engine: the same results on every host.
const Engine& emulation_engine();

/// Makes `engine` carry out the tests' arithmetic (test_arithmetic()).
void select_engine(const Engine& engine);

/// The engine that carries out the tests' arithmetic.
const Engine& current_engine();

}  // namespace bpm
