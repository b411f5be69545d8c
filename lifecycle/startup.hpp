#pragma once

#include "platform/platform.hpp"

namespace bpm {

/// Starts the program on the platform: the checks, the settings, the screen
/// and keyboard, then the main script. Returns the exit status: 0 after the
/// end statement or a break, 1 after a run-time error or a refused start.
int run_program(Platform& platform);

/// The start-up without the main script, and the run-time state reset as
/// program_start leaves it: for running single services under test. Returns
/// false, with the refusal written, when the machine fails a start-up check.
bool prepare_program(Platform& platform);

}  // namespace bpm
