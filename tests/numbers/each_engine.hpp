// Running one test body on each engine this host has: the x87 unit where
// there is one, and the emulation everywhere.
#pragma once

#include "numbers/emulation_engine.hpp"
#include "numbers/x87_engine.hpp"

namespace bpm::test {

/// Calls f with each engine of this host.
template <class F>
void on_each_engine(F f) {
#if BPMDELAY_HAS_X87
  f(X87Engine{});
#endif
  f(EmulationEngine{});
}

}  // namespace bpm::test
