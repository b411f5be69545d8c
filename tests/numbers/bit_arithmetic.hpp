// The program's operations on the bits of a value, for the tests that name
// them by their bits.
#pragma once

#include <cstdint>
#include <optional>

#include "numbers/arithmetic_state.hpp"
#include "numbers/decimal_digits.hpp"
#include "numbers/engine.hpp"
#include "numbers/extended.hpp"
#include "numbers/number_format.hpp"

namespace bpm {

// The program's operations on the bits of a value, each carried out in the
// tests' arithmetic state, on its engine and in its mode: for tests that name
// their operands and results by their bits.

/// The tests' arithmetic: the engine selected for them, the mode in force
/// and the error their operations left pending. A state of their own, or
/// the one that use_test_arithmetic names.
ArithmeticState& test_arithmetic();
/// Makes `state` the tests' arithmetic from now on: the form's tests name
/// the running program's, so that these operations act as its own do.
void use_test_arithmetic(ArithmeticState& state);

Extended load(single value);
Extended load(std::int64_t value);
Extended multiply(Extended a, Extended b);
Extended divide(Extended dividend, Extended divisor);
/// Stores x into a single; false, leaving the destination as it was, when
/// the store raised an error in the program's mode.
bool store(single& destination, Extended x);

Extended round_places(Extended x, std::int16_t places);
Extended scale_by_power_of_ten(Extended v, std::int16_t m);
std::optional<NumberText> format_number(Extended x, int n);
std::optional<DecimalDigits> decimal_digits(Extended x, int n);

}  // namespace bpm
