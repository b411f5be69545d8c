// What a run with MIDI clock asks for beyond its mode: the port, and the
// tempo or the taps the clock is sent at.
#pragma once

#include <string>

namespace bpm {

/// The options of the MIDI clock's modes.
struct ClockOptions {
  /// The port to connect to, client:port or a client's name; empty for the
  /// program's own port, which others connect to.
  std::string port;
  /// The tempo as typed, for a clock sent at a tempo.
  std::string tempo;
  /// The clock is sent at the tapped tempo (--tap --send-clock).
  bool tapped = false;
};

}  // namespace bpm
