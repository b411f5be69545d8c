#pragma once

#include <cstdint>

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

/// A run-time error: reported as "Error" and its number where it is caught.
struct RunTimeError {
  std::uint8_t number = 0;
};

/// The user asked for a break: the program ends as at its end statement.
struct BreakRequest {};

/// Ends the program with the one-line report of the run-time error.
[[noreturn]] inline void raise_error(std::uint8_t number) {
  throw RunTimeError{number};
}

}  // namespace bpm
