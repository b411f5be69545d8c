// The start of the program on a platform, and the script it runs.
#pragma once

#include "pc/platform.hpp"

namespace bpm {

/// The main script as the start-up runs it.
struct Script {
  /// Runs the script; it leaves only by an end of the program.
  void (*run)();
  /// Sets every number of the script to 0 and its string to empty.
  void (*clear_variables)();
};

/// Starts the program on the platform: the checks, the settings, the screen
/// and keyboard, then the main script. Returns the exit status: 0 after the
/// end statement or a break, 1 after a run-time error or a refused start.
int run_program(Platform& platform, const Script& script);

/// The start-up without running the script, leaving the run-time state as
/// program_start does: for running single services under test. Returns
/// false, with the refusal written, when the machine fails a start-up check.
bool prepare_program(Platform& platform, const Script& script);

}  // namespace bpm
