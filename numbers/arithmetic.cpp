#include "numbers/arithmetic.hpp"

#include "numbers/arithmetic_mode.hpp"

namespace bpm {

namespace {

const Engine* g_engine = nullptr;
bool g_native_selected = false;

constexpr std::uint8_t kProgramModeErrors = kFlagInvalid | kFlagZeroDivide | kFlagOverflow;

}  // namespace

bool stopped_by(std::uint8_t flags, FloatOperation operation) {
  if (arithmetic_mode() == ArithmeticMode::conversion || (flags & kProgramModeErrors) == 0) {
    return false;
  }
  record_float_exception(flags, operation);
  return true;
}

void select_engine(const Engine& engine) {
  g_engine = &engine;
  g_native_selected = &engine == native_engine();
}

void use_coprocessor(bool coprocessor) {
  const Engine* native = native_engine();
  select_engine(coprocessor && native != nullptr ? *native : emulation_engine());
}

const Engine& current_engine() {
  // A host without the x87 unit has only the emulation.
  if (g_engine == nullptr) use_coprocessor(true);
  return *g_engine;
}

bool native_engine_selected() {
  if (g_engine == nullptr) use_coprocessor(true);
  return g_native_selected;
}

Extended load(single value) {
  return on_selected_engine([&]<class E>(E) { return bits_of(load<E>(value)); });
}
Extended load(std::int64_t value) {
  return on_selected_engine([&]<class E>(E) { return bits_of(load<E>(value)); });
}
Extended multiply(Extended a, Extended b) {
  return on_selected_engine(
      [&]<class E>(E) { return bits_of(multiply(from_bits<E>(a), from_bits<E>(b))); });
}
Extended divide(Extended dividend, Extended divisor) {
  return on_selected_engine(
      [&]<class E>(E) { return bits_of(divide(from_bits<E>(dividend), from_bits<E>(divisor))); });
}
Extended round_to_integer(Extended x) {
  return on_selected_engine([&]<class E>(E) { return bits_of(round_to_integer(from_bits<E>(x))); });
}
Order compare(Extended a, Extended b) {
  return on_selected_engine([&]<class E>(E) { return compare(from_bits<E>(a), from_bits<E>(b)); });
}
bool store(single& destination, Extended x) {
  return on_selected_engine([&]<class E>(E) { return store(destination, from_bits<E>(x)); });
}
bool store_if_in_range(single& destination, Extended x) {
  return on_selected_engine(
      [&]<class E>(E) { return store_if_in_range(destination, from_bits<E>(x)); });
}
bool store(std::int64_t& destination, Extended x) {
  return on_selected_engine([&]<class E>(E) { return store(destination, from_bits<E>(x)); });
}

}  // namespace bpm
