// The form's main script: its variables and the script the start-up runs.
#pragma once

#include "delays/delay_arithmetic.hpp"
#include "lifecycle/startup.hpp"
#include "strings/string_values.hpp"

namespace bpm {

/// The variables of the main script: thirteen numbers and one string.
struct ScriptVariables {
  DelayVariables numbers;
  StringVariable answer;
};

/// Sets every number of the script to 0 and its string variable to the empty
/// string (the string storage itself is emptied by its owner).
void clear_script_variables();

/// The main script: the form, the tempo, the results and the repeat question,
/// until the answer ends the program. Leaves only by the end of the program.
[[noreturn]] void run_main_script();

/// The script as the start-up runs it: run_main_script and
/// clear_script_variables.
Script main_script();

}  // namespace bpm
