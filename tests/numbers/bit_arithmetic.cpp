// The operations on bits, each on the engine of the tests' state.
#include "tests/numbers/bit_arithmetic.hpp"

#include "numbers/arithmetic.hpp"
#include "numbers/rounding.hpp"
#include "numbers/scaling.hpp"

namespace bpm {

namespace {

/// Runs f on the engine of the tests' state.
template <class F>
decltype(auto) on_test_engine(F&& f) {
  // The engine is read from the state at each call, so a new selection holds from the next
  // operation on. It reaches f as an argument whose type the lambdas below name E.
  return on_engine(test_arithmetic().engine, std::forward<F>(f));
}

}  // namespace

namespace {

ArithmeticState g_own_state;
ArithmeticState* g_state = &g_own_state;

}  // namespace

ArithmeticState& test_arithmetic() {
  return *g_state;
}

void use_test_arithmetic(ArithmeticState& state) {
  // Only the address is kept: the state must outlive every later operation of the tests.
  g_state = &state;
}

Extended load(single value) {
  // The explicit <E> rules out the plain functions of this file, so this calls the engine's load
  // and not itself.
  return on_test_engine([&]<class E>(E) { return bits_of(load<E>(value)); });
}
Extended load(std::int64_t value) {
  return on_test_engine([&]<class E>(E) { return bits_of(load<E>(value)); });
}
Extended multiply(Extended a, Extended b) {
  return on_test_engine([&]<class E>(E) {
    // The state as first argument selects the program's operation over this two-operand wrapper,
    // and is where an error of the operation stays pending.
    return bits_of(multiply(test_arithmetic(), from_bits<E>(a), from_bits<E>(b)));
  });
}
Extended divide(Extended dividend, Extended divisor) {
  return on_test_engine([&]<class E>(E) {
    return bits_of(divide(test_arithmetic(), from_bits<E>(dividend), from_bits<E>(divisor)));
  });
}
bool store(single& destination, Extended x) {
  return on_test_engine(
      [&]<class E>(E) { return store(test_arithmetic(), destination, from_bits<E>(x)); });
}

Extended round_places(Extended x, std::int16_t places) {
  return on_test_engine([&]<class E>(E) {
    return bits_of(round_places(test_arithmetic(), from_bits<E>(x), places));
  });
}
Extended scale_by_power_of_ten(Extended v, std::int16_t m) {
  return on_test_engine([&]<class E>(E) {
    return bits_of(scale_by_power_of_ten(test_arithmetic(), from_bits<E>(v), m));
  });
}
std::optional<NumberText> format_number(Extended x, int n) {
  // Takes the engine's value alone, without the arithmetic state.
  return on_test_engine([&]<class E>(E) { return format_number(from_bits<E>(x), n); });
}
std::optional<DecimalDigits> decimal_digits(Extended x, int n) {
  return on_test_engine([&]<class E>(E) { return decimal_digits(from_bits<E>(x), n); });
}

}  // namespace bpm
