#include "numbers/float_errors.hpp"

#include "numbers/engine.hpp"

namespace bpm {

namespace {

std::uint8_t g_pending = 0;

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

void record_float_exception(std::uint8_t flags, FloatOperation operation) {
  if (g_pending == 0) g_pending = error_number(flags, operation);
}

std::uint8_t pending_float_error() {
  return g_pending;
}

std::uint8_t take_pending_float_error() {
  const std::uint8_t number = g_pending;
  g_pending = 0;
  return number;
}

void clear_pending_float_error() {
  g_pending = 0;
}

bool check_pending_float_error() {
  // The arithmetic is synchronous here: every operation has finished and
  // recorded its error by the time it returns.
  return g_pending != 0;
}

}  // namespace bpm
