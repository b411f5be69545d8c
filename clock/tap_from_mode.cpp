// The tap from mode's entry: the tap mode with the taps of a MIDI pedal or
// pad beside the keys, or the pedal's records without a terminal.
#include "clock/clock_modes.hpp"
#include "clock/midi_taps.hpp"
#include "midi/midi_error.hpp"

namespace bpm {

int run_tap_from(const CommandLineRequest& request, const Streams& streams,
                 const Environment& environment) {
  try {
    return run_midi_taps(request, streams, environment);
  } catch (const MidiError& failure) {
    return reported(failure, streams.err);
  }
}

}  // namespace bpm
