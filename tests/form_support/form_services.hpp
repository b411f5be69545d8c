// Every service that the form's main script calls, and the few that the
// services call among themselves, for the tests that drive them one by one;
// each block headed with the file that defines its services.
#pragma once

// --- lifecycle/program_start.cpp: program_start
#include "lifecycle/program_start.hpp"

// --- console/clearing.cpp: clear_screen
#include "console/clearing.hpp"

// --- console/colours.cpp: set_color
#include "console/colours.hpp"

// --- console/locate.cpp: locate
#include "console/locate.hpp"

// --- console/print_items.cpp: push_text_constant, print_text_item, print_number
#include "console/print_items.hpp"

// --- console/printing.cpp: end_line
#include "console/printing.hpp"

// --- input/input_items.cpp: begin_input, input_number_item, input_string_item
#include "input/input_items.hpp"

// --- strings/string_values.cpp: assign_string, push_string_variable, compare_strings
#include "strings/string_values.hpp"

// --- numbers/rounding.hpp: round_places
#include "numbers/rounding.hpp"

// --- lifecycle/program_end.cpp: program_end
#include "lifecycle/program_end.hpp"

// --- lifecycle/code_location.cpp: set_code_location, called before each
// service so that a run-time error report can name the call
#include "lifecycle/code_location.hpp"

// --- Used by the services among themselves:
// pc/break_request.cpp: check_break
#include "pc/break_request.hpp"
// numbers/run_time_error.hpp, through pc/program_exit.hpp: raise_error
#include "pc/program_exit.hpp"
// pc/coprocessor.cpp: the pending arithmetic error that
// check_pending_float_error looks at
#include "pc/coprocessor.hpp"
