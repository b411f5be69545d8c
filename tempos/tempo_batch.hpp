// Tempos worked out one after another, each on its own: the arguments, or
// the lines of standard input, written in the format asked for, a rejected
// one reported on standard error while the others are still worked out.
#pragma once

#include <cstdint>

#include "request/mode.hpp"

namespace bpm {

/// Whether the lines of standard input are asked for, one by one.
enum class LinePrompts : std::uint8_t { none, each_line };

/// Works out the tempos of the operands, or every line of standard input when
/// there are none, and returns the exit status: 0 when every tempo was
/// accepted and written, 1 when one was rejected, the input could not be
/// read or the results could not be written. The first failed write ends it
/// at once; a failed read ends that reading of standard input, and the
/// operands after it are still worked out.
int run_tempo_batch(const CommandLineRequest& request, const Streams& streams, LinePrompts prompts);

}  // namespace bpm
