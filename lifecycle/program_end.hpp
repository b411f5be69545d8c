#pragma once

namespace bpm {

/// Thrown by every end of the program (the end statement, a break, a
/// run-time error report, a refused start) and caught in one place, which
/// restores the terminal and exits with the status.
struct ProgramEnd {
  int exit_status = 0;
};

/// The exit status of the end statement and of a break.
inline constexpr int kExitNormal = 0;
/// The exit status after a run-time error report or a refused start.
inline constexpr int kExitFailure = 1;

/// The end sequence shared by every way out of a running program: the
/// hardware cursor back at the logical cursor and as visible as start-up
/// found it, the screen keeping its contents and shown as it stands.
[[noreturn]] void end_program(int exit_status);

}  // namespace bpm
