// What the fuzz targets share: a finding that no sanitizer would see, and
// each engine of the host in turn.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "numbers/arithmetic_state.hpp"
#include "numbers/emulation_engine.hpp"
#include "numbers/x87_engine.hpp"

namespace bpm::fuzz {

/// Stops the run with a finding that no sanitizer would see.
[[noreturn]] inline void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

/// Runs `f` on each engine that the host has, the native one first, as
/// f(X87Engine{}) or f(EmulationEngine{}).
template <typename F>
void on_each_engine(F f) {
#if BPMDELAY_HAS_X87
  f(X87Engine{});
#endif
  f(EmulationEngine{});
}

/// The kind of the engine E.
template <ArithmeticEngine E>
constexpr EngineKind kind_of(E) {
  return std::is_same_v<E, EmulationEngine> ? EngineKind::emulation : EngineKind::x87;
}

}  // namespace bpm::fuzz
