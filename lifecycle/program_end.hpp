// The end statement and the one place where every end of the program is
// caught and the same end sequence runs.
#pragma once

#include <functional>
#include <optional>

namespace bpm {

/// The exit status of the end statement and of a break.
inline constexpr int kExitNormal = 0;
/// The exit status after a run-time error report or a refused start.
inline constexpr int kExitFailure = 1;

/// The end statement of the script: ends the program with status 0.
[[noreturn]] void program_end();

/// Runs a part of the running program and catches its end, whichever way it
/// comes: the end statement (ProgramEnd), a break (BreakRequest: the waiting
/// keystrokes are discarded) or a run-time error (RunTimeError: its report is
/// written). Every end then runs the same end sequence: the hardware cursor
/// back at the logical cursor and as visible as start-up found it, the screen
/// keeping its contents and shown as it stands. Returns the exit status, or
/// none when the part returned without ending the program.
std::optional<int> run_to_program_end(const std::function<void()>& part);

}  // namespace bpm
