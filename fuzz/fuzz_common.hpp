#pragma once

#include <cstdio>
#include <cstdlib>

#include "numbers/arithmetic_mode.hpp"
#include "numbers/emulation_engine.hpp"
#include "numbers/x87_engine.hpp"
#include "tests/support/program_run.hpp"

namespace bpm::fuzz {

/// The program's start-up state, made once for the whole run.
inline test::ProgramRun& program() {
  static test::ProgramRun* run = [] {
    auto* r = new test::ProgramRun;
    r->prepare();
    return r;
  }();
  return *run;
}

/// Stops the run with a finding that no sanitizer would see.
[[noreturn]] inline void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

/// Runs `f` on each engine that the host has, the native one first, as
/// f(X87Engine{}) or f(EmulationEngine{}), with that engine selected.
template <typename F>
void on_each_engine(F f) {
#if BPMDELAY_HAS_X87
  use_coprocessor(true);
  f(X87Engine{});
#endif
  use_coprocessor(false);
  f(EmulationEngine{});
}

}  // namespace bpm::fuzz
