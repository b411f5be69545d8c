// The form: the full-screen form on the terminal, the program's mode for no
// arguments on a terminal.
#pragma once

#include "request/mode.hpp"

namespace bpm {

/// Runs the form on the terminal of standard input and output, or says in
/// one line why it cannot run there (status 1). Returns the exit status.
int run_form(const CommandLineRequest& request, const Streams& streams,
             const Environment& environment);

}  // namespace bpm
