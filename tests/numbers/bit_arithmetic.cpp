/*
 * Runs the library's number operations on Extended bit patterns. Each function hands
 * on_selected_engine a generic lambda, which receives the engine type E, turns the operands into
 * that engine's numbers, calls the library operation of the same name and turns the result back
 * into bits. The engine is looked up at every call, so a change of selection takes effect at the
 * next one.
 */
#include "tests/numbers/bit_arithmetic.hpp"

#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "numbers/rounding.hpp"
#include "numbers/scaling.hpp"

namespace bpm {

Extended load(single value) {
  return on_selected_engine([&]<class E>(E) { return bits_of(load<E>(value)); });
}
Extended load(std::int64_t value) {
  return on_selected_engine([&]<class E>(E) { return bits_of(load<E>(value)); });
}
// The inner call has operands of the engine's own type, so it resolves to the library's multiply
// and not back to this function.
Extended multiply(Extended a, Extended b) {
  return on_selected_engine(
      [&]<class E>(E) { return bits_of(multiply(from_bits<E>(a), from_bits<E>(b))); });
}
Extended divide(Extended dividend, Extended divisor) {
  return on_selected_engine(
      [&]<class E>(E) { return bits_of(divide(from_bits<E>(dividend), from_bits<E>(divisor))); });
}
bool store(single& destination, Extended x) {
  return on_selected_engine([&]<class E>(E) { return store(destination, from_bits<E>(x)); });
}

Extended round_places(Extended x, std::int16_t places) {
  return on_selected_engine(
      [&]<class E>(E) { return bits_of(round_places(from_bits<E>(x), places)); });
}
Extended scale_by_power_of_ten(Extended v, std::int16_t m) {
  return on_selected_engine(
      [&]<class E>(E) { return bits_of(scale_by_power_of_ten(from_bits<E>(v), m)); });
}
std::optional<NumberText> format_number(Extended x, int n) {
  return on_selected_engine([&]<class E>(E) { return format_number(from_bits<E>(x), n); });
}
std::optional<DecimalDigits> decimal_digits(Extended x, int n) {
  return on_selected_engine([&]<class E>(E) { return decimal_digits(from_bits<E>(x), n); });
}

}  // namespace bpm
