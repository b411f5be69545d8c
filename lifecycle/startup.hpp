#pragma once

#include "platform/platform.hpp"

namespace bpm {

/// Starts the program on the platform: the checks, the settings, the screen
/// and keyboard, then the main script. Returns the exit status.
int run_program(Platform& platform);

/// The start-up without the main script, and the run-time state reset as
/// program_start leaves it: for running single services under test.
void prepare_program(Platform& platform);

}  // namespace bpm
