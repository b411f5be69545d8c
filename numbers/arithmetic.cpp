#include "numbers/arithmetic.hpp"

#include "numbers/arithmetic_mode.hpp"

namespace bpm {

namespace {

// A host with the x87 unit uses it unless told otherwise.
bool g_native_selected = kHasNativeEngine;

constexpr std::uint8_t kProgramModeErrors = kFlagInvalid | kFlagZeroDivide | kFlagOverflow;

}  // namespace

bool stopped_by(std::uint8_t flags, FloatOperation operation) {
  if (arithmetic_mode() == ArithmeticMode::conversion || (flags & kProgramModeErrors) == 0) {
    return false;
  }
  record_float_exception(flags, operation);
  return true;
}

void use_coprocessor(bool coprocessor) {
  g_native_selected = coprocessor && kHasNativeEngine;
}

bool native_engine_selected() {
  return g_native_selected;
}

}  // namespace bpm
