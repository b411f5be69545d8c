// The taps of a MIDI pedal without a terminal: a record of the answer at
// each new tempo of the taps, for a script, and the clock sent at it.
#pragma once

#include "clock/clock_signals.hpp"
#include "clock/midi_companion.hpp"
#include "clock/pedal_taps.hpp"
#include "io/byte_streams.hpp"
#include "io/environment.hpp"
#include "request/options.hpp"

namespace bpm {

/// Counts the pedal's taps as the tap mode counts them, and writes the
/// answer, as "bpmdelay TEMPO" writes it, whenever the tempo as the tap mode
/// shows it changes, until Ctrl+C or a signal that ends the program.
/// Returns the exit status: 130 after SIGINT, 1 when the records could not
/// be written.
int write_pedal_records(const CommandLineRequest& request, const Environment& environment,
                        PedalTaps& pedal, MidiCompanion& companion, ClockSignals& signals,
                        ByteSink& err);

}  // namespace bpm
