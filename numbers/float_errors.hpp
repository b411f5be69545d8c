#pragma once

#include <cstdint>

namespace bpm {

/// What kind of instruction raised an exception; it decides the error number.
enum class FloatOperation : std::uint8_t {
  arithmetic,
  division,
  store_single,
  store_integer,
  compare
};

/// Records an exception as the pending floating-point error unless one is
/// pending already: the first one wins until it is reported.
void record_float_exception(std::uint8_t flags, FloatOperation operation);

/// The run-time error number of the pending floating-point error (5, 6 or
/// 11), or 0 when none is pending.
std::uint8_t pending_float_error();

/// Returns the pending error number and clears it.
std::uint8_t take_pending_float_error();

void clear_pending_float_error();

/// True when an arithmetic error happened earlier and has not been reported.
bool check_pending_float_error();

}  // namespace bpm
