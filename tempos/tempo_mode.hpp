// The tempo mode: the tempos given as arguments, or the lines of a standard
// input that is not a terminal, answered on standard output.
#pragma once

#include "request/mode.hpp"

namespace bpm {

/// Works out the tempos of the request and returns the exit status (see
/// run_tempo_batch).
int run_tempos(const CommandLineRequest& request, const Streams& streams,
               const Environment& environment);

}  // namespace bpm
