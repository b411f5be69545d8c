// What a run with MIDI clock asks for beyond its mode: the port, the tempo
// or the taps the clock is sent at, and the port of a MIDI pedal's taps.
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
  /// The clock is sent at the tapped tempo (--send-clock with --tap or
  /// --tap-from).
  bool tapped = false;
  /// The port the taps also come from, client:port or a client's name, for
  /// the taps of a MIDI pedal (--tap-from), with a clock sent at them or
  /// not; empty for the terminal's keys alone.
  std::string tap_port;
};

}  // namespace bpm
