// MIDI clock sent at a fixed tempo to a port, or from the program's own.
#pragma once

#include <string>

namespace bpm {

/// Sends MIDI clock at `bpm` to `port` (empty: from the program's own) until q, Ctrl+C or a signal
/// that ends the program, always ending with Stop. On a terminal, one line says where the clock
/// goes and how to stop it. Returns the exit status: 0 after q, 130 after Ctrl+C, it throws
/// MidiError when the sequencer fails.
int send_clock(const std::string& port, double bpm);

}  // namespace bpm
