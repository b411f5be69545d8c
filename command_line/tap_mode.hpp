#pragma once

#include "command_line/answer_batch.hpp"
#include "command_line/options.hpp"
#include "numbers/engine.hpp"

namespace bpm {

/// The tap mode: taps on the controlling terminal give the tempo, shown
/// with its delays as the user taps; Enter writes the answer for it.
/// Returns the exit status.
template <ArithmeticEngine E>
int run_tap_mode(const CommandLineRequest& request, const AnswerStreams& streams) {
  (void)request;
  streams.err.write("bpmdelay: --tap is not available yet\n");
  return 2;
}

}  // namespace bpm
