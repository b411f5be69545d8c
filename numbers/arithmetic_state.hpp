// The state of a run's arithmetic, which the caller keeps and passes to
// every operation that can meet an error: the engine chosen for the run, the
// arithmetic mode and the pending error. The number model keeps none of it.
#pragma once

#include <cstdint>

#include "numbers/emulation_engine.hpp"
#include "numbers/engine.hpp"
#include "numbers/x87_engine.hpp"

namespace bpm {

/// The engines that carry out the extended arithmetic.
enum class EngineKind : std::uint8_t {
  /// The host's x87 unit.
  x87,
  /// The emulation in integer operations, the same bits on every host.
  emulation,
};

/// Whether the host has the x87 unit, whose engine the program prefers.
#if BPMDELAY_HAS_X87
inline constexpr bool kHasNativeEngine = true;
#else
inline constexpr bool kHasNativeEngine = false;
#endif

/// The engine a run uses when nothing says otherwise.
inline constexpr EngineKind kPreferredEngine =
    kHasNativeEngine ? EngineKind::x87 : EngineKind::emulation;

/// Which exceptions stop an operation. In the program's mode an invalid
/// operation, a division by zero or an overflow stores nothing and becomes the
/// pending error; in the conversion mode every exception is answered with its
/// masked result and nothing is recorded.
enum class ArithmeticMode : std::uint8_t { program, conversion };

/// What a run's arithmetic carries from one operation to the next.
struct ArithmeticState {
  /// The engine that the operations without an engine of their own run on.
  EngineKind engine = kPreferredEngine;
  ArithmeticMode mode = ArithmeticMode::program;
  /// The run-time error number (5, 6 or 11) of the first exception that the
  /// mode stopped and that nobody has taken yet; 0 when none is pending.
  std::uint8_t pending_error = 0;
};

/// Calls f with the engine, as f(X87Engine{}) or f(EmulationEngine{}): the
/// one place where the choice is looked at, so that everything f runs is
/// made for its engine. The emulation stands in for an x87 engine that the
/// host lacks.
template <class F>
decltype(auto) on_engine(EngineKind engine, F&& f) {
#if BPMDELAY_HAS_X87
  if (engine == EngineKind::x87) return f(X87Engine{});
#else
  (void)engine;
#endif
  return f(EmulationEngine{});
}

}  // namespace bpm
