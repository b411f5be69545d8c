// The tap mode: taps on the controlling terminal give the tempo, shown with
// its delays as the user taps; Enter writes the result for it.
#pragma once

#include "request/mode.hpp"
#include "tap/tap_companion.hpp"

namespace bpm {

/// The tap mode: taps on the controlling terminal give the tempo, shown
/// with its delays as the user taps; Enter writes the result for it, as
/// "bpmdelay TEMPO" with the same options would, once the terminal is as it
/// was. Returns the exit status: 0 accepted, 1 left without a result (or
/// the result not written), 2 without a terminal, 130 interrupted.
int run_tap_mode(const CommandLineRequest& request, const Streams& streams,
                 const Environment& environment);

/// The same with a companion that follows the tapped tempo (a MIDI clock
/// sent at it); none for the taps alone.
int run_taps(const CommandLineRequest& request, const Streams& streams,
             const Environment& environment, TapCompanion* companion);

}  // namespace bpm
