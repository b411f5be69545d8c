#pragma once

#include "delays/clock_options.hpp"
#include "delays/result_options.hpp"
#include "delays/tap_tempo.hpp"
#include "platform/byte_streams.hpp"

namespace bpm {

/// Runs what needs the ALSA sequencer: MIDI clock sent at a tempo or at the
/// tapped one, a clock followed, the taps of a MIDI pedal, or the ports
/// listed. Every failure of the
/// sequencer (none to open, no such port, a peer gone) is one line on
/// standard error and status 1.
int run_clock_mode(const ResultOptions& result_options, const TapOptions& tap_options,
                   const ClockOptions& clock_options, ByteSink& out, ByteSink& err,
                   bool utf8_locale);

}  // namespace bpm
