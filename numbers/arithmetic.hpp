#pragma once

#include <cstdint>

#include "numbers/engine.hpp"
#include "numbers/extended.hpp"

namespace bpm {

// Every extended operation of the program goes through these functions. They
// carry it out on the selected engine and apply the arithmetic mode: in the
// program's mode an operation that raises an error delivers its first operand
// unchanged (the destination is not written) and records the pending error.

Extended load(single value);
Extended load(std::int64_t value);
Extended multiply(Extended a, Extended b);
Extended divide(Extended dividend, Extended divisor);
/// The nearest whole number under the mode's rounding: ties to even.
Extended round_to_integer(Extended x);
Order compare(Extended a, Extended b);

/// Stores x into a single. Returns false, leaving the destination as it was,
/// when the store raised an error in the program's mode.
bool store(single& destination, Extended x);

/// Stores x into a single only when it fits one: a value that would overflow
/// leaves the destination as it was and raises nothing. Returns whether it
/// stored.
bool store_if_in_range(single& destination, Extended x);

/// Stores x into a 64-bit integer, rounding to nearest with ties to even.
/// Returns false, leaving the destination as it was, when x does not fit and
/// the program's mode treats that as an error.
bool store(std::int64_t& destination, Extended x);

}  // namespace bpm
