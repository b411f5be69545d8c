// The modes that need the ALSA sequencer: MIDI clock sent at a tempo or at
// the tapped one, the taps of a MIDI pedal, a clock followed, the ports
// listed. Every failure of the sequencer (none to open, no such port, a
// peer gone) is one line on standard error and status 1.
#pragma once

#include "request/mode.hpp"

namespace bpm {

/// Sends MIDI clock at the tempo of the request, or at the tempo tapped.
int run_send_clock(const CommandLineRequest& request, const Streams& streams,
                   const Environment& environment);
/// The tap mode with the taps of a MIDI pedal too, or, without a terminal,
/// a record at each new tempo of the pedal's taps.
int run_tap_from(const CommandLineRequest& request, const Streams& streams,
                 const Environment& environment);
/// Follows a MIDI clock, its tempo and delays shown live or as records.
int run_follow_clock(const CommandLineRequest& request, const Streams& streams,
                     const Environment& environment);
/// Lists the ports that can be sent to or followed, as text, CSV or JSON.
int run_list_ports(const CommandLineRequest& request, const Streams& streams,
                   const Environment& environment);

}  // namespace bpm
