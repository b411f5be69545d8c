// The run-time state of the form, reset at every way into the program.
#pragma once

namespace bpm {

/// Resets the state every subsystem keeps while the program runs, lowest
/// first: the arithmetic mode and the pending arithmetic error, the string
/// storage and stack, the pending key and the input line, the code location,
/// and last the script's variables. Every way into the program calls it.
void reset_run_time_state();

/// Names what resets the script's variables; without one there are none.
void set_script_variables_reset(void (*reset)());

}  // namespace bpm
