// The run-time error numbers of the arithmetic's exceptions.
#include "numbers/float_errors.hpp"

#include "numbers/engine.hpp"

namespace bpm {

namespace {

/// The run-time error number of an exception: an invalid operation first,
/// then a division by zero, then an overflow.
std::uint8_t error_number(std::uint8_t flags, FloatOperation operation) {
  if (flags & kFlagInvalid) {
    switch (operation) {
      case FloatOperation::store_integer:
        return 6;
      case FloatOperation::store_single:
      case FloatOperation::compare:
        return 5;
      case FloatOperation::division:
        return 11;
      case FloatOperation::arithmetic:
        return 5;
    }
  }
  if (flags & kFlagZeroDivide) return 11;
  return 6;
}

}  // namespace

void record_float_exception(ArithmeticState& state, std::uint8_t flags, FloatOperation operation) {
  if (state.pending_error == 0) state.pending_error = error_number(flags, operation);
}

std::uint8_t take_pending_float_error(ArithmeticState& state) {
  const std::uint8_t number = state.pending_error;
  state.pending_error = 0;
  return number;
}

}  // namespace bpm
