// The pending arithmetic error of a run: which exception becomes which
// run-time error number, and the first one recorded winning until it is
// taken.
#pragma once

#include <cstdint>

#include "numbers/arithmetic_state.hpp"

namespace bpm {

/// What kind of instruction raised an exception; it decides the error number.
enum class FloatOperation : std::uint8_t {
  arithmetic,
  division,
  store_single,
  store_integer,
  compare
};

/// Records an exception as the state's pending error unless one is pending
/// already: the first one wins until it is taken.
void record_float_exception(ArithmeticState& state, std::uint8_t flags, FloatOperation operation);

/// Returns the pending error number (5, 6 or 11; 0 when none is pending) and
/// clears it.
std::uint8_t take_pending_float_error(ArithmeticState& state);

}  // namespace bpm
