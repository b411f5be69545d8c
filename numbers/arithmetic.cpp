// What the arithmetic mode does with an exception: in the program's mode the
// errors stop the operation and become the pending error.
#include "numbers/arithmetic.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kProgramModeErrors = kFlagInvalid | kFlagZeroDivide | kFlagOverflow;

}  // namespace

bool stopped_by(ArithmeticState& state, std::uint8_t flags, FloatOperation operation) {
  if (state.mode == ArithmeticMode::conversion || (flags & kProgramModeErrors) == 0) {
    return false;
  }
  record_float_exception(state, flags, operation);
  return true;
}

}  // namespace bpm
