// The line mode: tempos typed on a terminal, one a line, each asked for and
// answered as it is typed, until the end of the input.
#pragma once

#include "request/mode.hpp"

namespace bpm {

/// Asks for the tempos of standard input line by line (and works out those
/// of the arguments in their place) and returns the exit status (see
/// run_tempo_batch).
int run_line_mode(const CommandLineRequest& request, const Streams& streams,
                  const Environment& environment);

}  // namespace bpm
