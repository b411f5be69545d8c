// The script's first statement, which resets the run-time state.
#pragma once

namespace bpm {

/// The script's first statement: a break requested since start-up ends the
/// program here, before anything is drawn; otherwise the run-time state is
/// reset, the script's variables and the arithmetic mode included. Shows
/// nothing.
void program_start();

}  // namespace bpm
