// The extended arithmetic of the program: every operation carried out on an
// engine under the arithmetic mode of the state the caller passes.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "numbers/arithmetic_state.hpp"
#include "numbers/engine.hpp"
#include "numbers/extended.hpp"
#include "numbers/float_errors.hpp"

namespace bpm {

// Every extended operation of the program goes through these functions. They
// carry it out on an engine and apply the arithmetic mode of the state: in
// the program's mode an operation that raises an error delivers its first
// operand unchanged (the destination is not written) and records the
// state's pending error. They are templates on the values of one engine,
// from which the program's arithmetic is built; `on_engine` picks the engine
// for a run.

/// An extended value as the engine E holds it: a long double in the x87
/// unit's registers, or the bits themselves for the emulation.
template <ArithmeticEngine E>
struct Ext {
  typename E::Value value;
};

/// The engine E in the conversion mode, where every exception is answered
/// with its masked result and nothing is recorded: its operations give the
/// same values and never a flag, so nothing has to be looked at on the way.
template <ArithmeticEngine E>
struct Masked : E {
  using Value = typename E::Value;
  /// No operation of it raises a flag.
  static constexpr bool kRaisesNothing = true;
  static Outcome<Value> multiply(Value a, Value b) { return {E::multiply(a, b).value, 0}; }
  static Outcome<Value> divide(Value a, Value b) { return {E::divide(a, b).value, 0}; }
  static Outcome<Value> round_to_integer(Value x) { return {E::round_to_integer(x).value, 0}; }
  static Outcome<Order> compare(Value a, Value b) { return {E::compare(a, b).value, 0}; }
  static Outcome<single> to_single(Value x) { return {E::to_single(x).value, 0}; }
  static Outcome<std::int64_t> to_integer(Value x) { return {E::to_integer(x).value, 0}; }
};

/// True when the flags stop the operation under the state's mode; the error
/// is then recorded in the state. Only called when an operation raised
/// something.
bool stopped_by(ArithmeticState& state, std::uint8_t flags, FloatOperation operation);

template <ArithmeticEngine E>
constexpr Ext<E> from_bits(Extended bits) {
  return {E::from_bits(bits)};
}
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Extended bits_of(Ext<E> x) {
  return E::to_bits(x.value);
}

/// The same value, for the arithmetic of another engine with the same values.
template <ArithmeticEngine To, ArithmeticEngine From>
requires std::same_as<typename To::Value, typename From::Value>
constexpr Ext<To> as(Ext<From> x) {
  return {x.value};
}

template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> load(single value) {
  return {E::from_single(value)};
}
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> load(std::int64_t value) {
  return {E::from_integer(value)};
}

/// The result of an operation that raised an exception, as the state's mode
/// settles it.
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> settled_exception(ArithmeticState& state,
                                                       Outcome<typename E::Value> outcome,
                                                       Ext<E> unchanged, FloatOperation operation) {
  return stopped_by(state, outcome.flags, operation) ? unchanged : Ext<E>{outcome.value};
}

/// The same out of line, for an engine whose values live in the x87 unit's
/// registers: a call on the common path would make it store them all.
template <ArithmeticEngine E>
[[gnu::noinline, gnu::cold]] Ext<E> settled_exception_out_of_line(
    ArithmeticState& state, Outcome<typename E::Value> outcome, Ext<E> unchanged,
    FloatOperation operation) {
  return settled_exception(state, outcome, unchanged, operation);
}

template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> settled(ArithmeticState& state,
                                             Outcome<typename E::Value> outcome, Ext<E> unchanged,
                                             FloatOperation operation) {
  if constexpr (requires { E::kRaisesNothing; }) {
    return {outcome.value};
  } else if (outcome.flags == 0) [[likely]] {
    return {outcome.value};
  } else if constexpr (std::is_same_v<typename E::Value, long double>) {
    return settled_exception_out_of_line(state, outcome, unchanged, operation);
  } else {
    return settled_exception(state, outcome, unchanged, operation);
  }
}

template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> multiply(ArithmeticState& state, Ext<E> a, Ext<E> b) {
  return settled(state, E::multiply(a.value, b.value), a, FloatOperation::arithmetic);
}
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> divide(ArithmeticState& state, Ext<E> dividend,
                                            Ext<E> divisor) {
  return settled(state, E::divide(dividend.value, divisor.value), dividend,
                 FloatOperation::division);
}
/// The nearest whole number under the mode's rounding: ties to even.
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> round_to_integer(ArithmeticState& state, Ext<E> x) {
  return settled(state, E::round_to_integer(x.value), x, FloatOperation::arithmetic);
}
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Order compare(ArithmeticState& state, Ext<E> a, Ext<E> b) {
  const Outcome<Order> outcome = E::compare(a.value, b.value);
  if (outcome.flags != 0) stopped_by(state, outcome.flags, FloatOperation::compare);
  return outcome.value;
}
template <ArithmeticEngine E>
[[gnu::always_inline]] inline Ext<E> negated(Ext<E> x) {
  return {E::negated(x.value)};
}

/// Stores x into a single. Returns false, leaving the destination as it was,
/// when the store raised an error in the program's mode.
template <ArithmeticEngine E>
[[gnu::always_inline]] inline bool store(ArithmeticState& state, single& destination, Ext<E> x) {
  const Outcome<single> outcome = E::to_single(x.value);
  if (outcome.flags != 0 && stopped_by(state, outcome.flags, FloatOperation::store_single)) {
    return false;
  }
  destination = outcome.value;
  return true;
}

/// Stores x into a single only when it fits one: a value that would overflow
/// leaves the destination as it was and raises nothing. Returns whether it
/// stored.
template <ArithmeticEngine E>
[[gnu::always_inline]] inline bool store_if_in_range(ArithmeticState& state, single& destination,
                                                     Ext<E> x) {
  if ((E::to_single(x.value).flags & kFlagOverflow) != 0) return false;
  return store(state, destination, x);
}

/// Stores x into a 64-bit integer, rounding to nearest with ties to even.
/// Returns false, leaving the destination as it was, when x does not fit and
/// the program's mode treats that as an error.
template <ArithmeticEngine E>
[[gnu::always_inline]] inline bool store(ArithmeticState& state, std::int64_t& destination,
                                         Ext<E> x) {
  const Outcome<std::int64_t> outcome = E::to_integer(x.value);
  if (outcome.flags != 0 && stopped_by(state, outcome.flags, FloatOperation::store_integer)) {
    return false;
  }
  destination = outcome.value;
  return true;
}

}  // namespace bpm
