#pragma once

#include "command_line/answer_batch.hpp"
#include "command_line/options.hpp"

namespace bpm {

/// Runs what needs the ALSA sequencer: MIDI clock sent at a tempo or at the
/// tapped one, a clock followed, or the ports listed. Every failure of the
/// sequencer (none to open, no such port, a peer gone) is one line on
/// standard error and status 1.
int run_clock_mode(const CommandLineRequest& request, const AnswerStreams& streams);

}  // namespace bpm
