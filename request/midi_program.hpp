// The clock's modes in the program built without the ALSA sequencer: the
// MIDI program beside it runs in its place.
#pragma once

#include "request/mode.hpp"

namespace bpm {

/// Runs the MIDI program in this one's place with the same arguments; when
/// it cannot, says why on standard error and returns 1.
int run_midi_program(const CommandLineRequest& request, const Streams& streams,
                     const Environment& environment);

/// The program's name for MIDI: the same program linked with the ALSA
/// sequencer's library, beside this one, so that every other run starts
/// without loading it.
inline constexpr char kMidiProgram[] = "bpmdelay-midi";

}  // namespace bpm
