// The PC's coprocessor as the form's arithmetic sees it: the engine chosen
// at start-up, the arithmetic mode, and the pending error that the next
// printed number or the next run-time error reports.
#pragma once

#include "numbers/arithmetic_state.hpp"

namespace bpm {

/// The arithmetic state of the running program; the start-up sets it up,
/// the program start and a run-time error set its mode again.
ArithmeticState& coprocessor();

}  // namespace bpm
