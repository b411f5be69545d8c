#pragma once

#include <cstdint>

#include "numbers/emulation_engine.hpp"
#include "numbers/engine.hpp"
#include "numbers/x87_engine.hpp"

namespace bpm {

/// Which exceptions stop an operation. In the program's mode an invalid
/// operation, a division by zero or an overflow stores nothing and becomes the
/// pending error; in the conversion mode every exception is answered with its
/// masked result and nothing is recorded.
enum class ArithmeticMode : std::uint8_t { program, conversion };

namespace detail {
/// The mode in force; read and set inline, since the arithmetic keeps its
/// values in registers that a call would make it give up.
inline ArithmeticMode g_arithmetic_mode = ArithmeticMode::program;
}  // namespace detail

inline void set_arithmetic_mode(ArithmeticMode mode) {
  detail::g_arithmetic_mode = mode;
}
inline ArithmeticMode arithmetic_mode() {
  return detail::g_arithmetic_mode;
}

/// Whether the host has the x87 unit, whose engine the program prefers.
#if BPMDELAY_HAS_X87
inline constexpr bool kHasNativeEngine = true;
#else
inline constexpr bool kHasNativeEngine = false;
#endif

/// Selects the native engine when a coprocessor is to be used and the host
/// has one, the emulation otherwise.
void use_coprocessor(bool coprocessor);

/// Whether the selected engine is the x87 unit's.
bool native_engine_selected();

/// Calls f with the selected engine, as f(X87Engine{}) or
/// f(EmulationEngine{}): the one place where the choice is looked at, so
/// that everything f runs is made for its engine.
template <class F>
decltype(auto) on_selected_engine(F&& f) {
#if BPMDELAY_HAS_X87
  if (native_engine_selected()) return f(X87Engine{});
#endif
  return f(EmulationEngine{});
}

}  // namespace bpm
