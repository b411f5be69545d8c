// MIDI clock sent at a fixed tempo to a port, or from the program's own.
#pragma once

#include <string>

#include "io/byte_streams.hpp"
#include "io/environment.hpp"
#include "request/tap_options.hpp"

namespace bpm {

/// Sends MIDI clock at `bpm` to `port` (empty: from the program's own) until q, Ctrl+D, Ctrl+C or
/// a signal that ends the program, always ending with Stop; Ctrl+Z sends Stop and suspends, and
/// the continue sends Continue. On a terminal, one line says where the clock goes and how to stop
/// it, after the beat light of the beats it sends (unless `light` says none), each numbered in
/// its bar of `light.beats_per_bar`; the keys are read as `environment` says. Returns the exit
/// status: 0 after q, 130 after Ctrl+C; it throws MidiError when the sequencer fails.
int send_clock(const std::string& port, double bpm, const TapOptions& light,
               const Environment& environment, ByteSink& err);

}  // namespace bpm
