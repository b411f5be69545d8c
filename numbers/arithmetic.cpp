#include "numbers/arithmetic.hpp"

#include "numbers/arithmetic_mode.hpp"
#include "numbers/float_errors.hpp"

namespace bpm {

namespace {

ArithmeticMode g_mode = ArithmeticMode::program;
const Engine* g_engine = nullptr;

constexpr std::uint8_t kProgramModeErrors = kFlagInvalid | kFlagZeroDivide | kFlagOverflow;

/// True when the flags stop the operation under the current mode; the error
/// is then recorded.
bool stopped(std::uint8_t flags, FloatOperation operation) {
  if (g_mode == ArithmeticMode::conversion || (flags & kProgramModeErrors) == 0) return false;
  record_float_exception(flags, operation);
  return true;
}

Extended settle(Outcome<Extended> outcome, Extended unchanged, FloatOperation operation) {
  return stopped(outcome.flags, operation) ? unchanged : outcome.value;
}

}  // namespace

void set_arithmetic_mode(ArithmeticMode mode) {
  g_mode = mode;
}
ArithmeticMode arithmetic_mode() {
  return g_mode;
}

void select_engine(const Engine& engine) {
  g_engine = &engine;
}

void use_coprocessor(bool coprocessor) {
  const Engine* native = native_engine();
  select_engine(coprocessor && native != nullptr ? *native : emulation_engine());
}

const Engine& current_engine() {
  // A host without the x87 unit has only the emulation.
  if (g_engine == nullptr)
    g_engine = native_engine() != nullptr ? native_engine() : &emulation_engine();
  return *g_engine;
}

Extended load(single value) {
  return current_engine().from_single(value);
}
Extended load(std::int64_t value) {
  return current_engine().from_integer(value);
}

Extended multiply(Extended a, Extended b) {
  return settle(current_engine().multiply(a, b), a, FloatOperation::arithmetic);
}

Extended divide(Extended dividend, Extended divisor) {
  return settle(current_engine().divide(dividend, divisor), dividend, FloatOperation::division);
}

Extended round_to_integer(Extended x) {
  return settle(current_engine().round_to_integer(x), x, FloatOperation::arithmetic);
}

Order compare(Extended a, Extended b) {
  const Outcome<Order> outcome = current_engine().compare(a, b);
  stopped(outcome.flags, FloatOperation::compare);
  return outcome.value;
}

bool store(single& destination, Extended x) {
  const Outcome<single> outcome = current_engine().to_single(x);
  if (stopped(outcome.flags, FloatOperation::store_single)) return false;
  destination = outcome.value;
  return true;
}

bool store_if_in_range(single& destination, Extended x) {
  if ((current_engine().to_single(x).flags & kFlagOverflow) != 0) return false;
  return store(destination, x);
}

bool store(std::int64_t& destination, Extended x) {
  const Outcome<std::int64_t> outcome = current_engine().to_integer(x);
  if (stopped(outcome.flags, FloatOperation::store_integer)) return false;
  destination = outcome.value;
  return true;
}

}  // namespace bpm
