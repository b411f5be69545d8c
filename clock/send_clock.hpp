#pragma once

#include "command_line/answer_batch.hpp"
#include "command_line/options.hpp"

namespace bpm {

/// Sends MIDI clock at a tempo given as text, read as a typed tempo is,
/// until q, Ctrl+C or a signal that ends the program, always ending with
/// Stop. On a terminal, one line says where the clock goes and how to stop
/// it. Returns the exit status: 0 after q, 130 after Ctrl+C, 1 when the
/// tempo is rejected or the sequencer fails.
int send_clock(const CommandLineRequest& request, const AnswerStreams& streams, double bpm);

}  // namespace bpm
