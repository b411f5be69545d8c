// The ways a running form ends from deep inside a call, each an exception
// caught in one place.
#pragma once

#include <cstdint>

#include "numbers/run_time_error.hpp"

namespace bpm {

// The ways a running program ends from deep inside a call. Each is an
// exception that leaves every caller at once and is caught in the one place
// that writes what the end needs and hands the machine back; no other code
// ends the process.

/// The end statement, or another end with a known exit status.
struct ProgramEnd {
  int exit_status = 0;
};

/// The exit status when the terminal went away before the user ended the
/// program: no answer ended it, so it is no success, also where the hang-up
/// signal is ignored (nohup).
inline constexpr int kExitTerminalLost = 1;

// A run-time error (RunTimeError, raise_error) is reported as "Error" and its
// number.

/// The user asked for a break: the program ends as at its end statement.
struct BreakRequest {};

}  // namespace bpm
