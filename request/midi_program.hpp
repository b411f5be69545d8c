#pragma once

#include <span>

#include "io/byte_streams.hpp"

namespace bpm {

/// The program's name for MIDI: the same program linked with the ALSA
/// sequencer's library, beside this one, so that every other run starts
/// without loading it.
inline constexpr char kMidiProgram[] = "bpmdelay-midi";

/// Runs the MIDI program in this one's place with the same arguments; when
/// it cannot, says why on `err` and returns 1.
int run_midi_program(std::span<char* const> argv, ByteSink& err);

}  // namespace bpm
