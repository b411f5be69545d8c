// The tap mode beside MIDI: a clock sent at the tempo of the taps, the taps
// of a MIDI pedal beside the keys, or both; without a terminal, the pedal's
// taps give records.
#pragma once

#include "request/mode.hpp"

namespace bpm {

/// Runs the taps with the clock that the request sends at them (the send
/// clock mode with --tap or --tap-from) and the pedal it names (tap_port),
/// held signals acted on in every wait and write. A signal that ends the
/// program ends it after Stop, with its status. Throws MidiError when the
/// sequencer fails.
int run_midi_taps(const CommandLineRequest& request, const Streams& streams,
                  const Environment& environment);

}  // namespace bpm
