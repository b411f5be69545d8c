#pragma once

#include <cstdint>
#include <string>

namespace bpm {

/// What a run with MIDI clock asks for.
struct ClockOptions {
  enum class Task : std::uint8_t {
    /// MIDI clock at the tempo of `tempo`.
    send,
    /// MIDI clock at the tapped tempo.
    send_tapped,
    /// The tap mode with the taps of a MIDI pedal, from `tap_port`.
    tap_from,
    /// The tempo and delays of a MIDI clock, live.
    follow,
    /// The ports that can be sent to or followed.
    list_ports,
  };
  Task task = Task::send;
  /// The port to connect to, client:port or a client's name; empty for the
  /// program's own port, which others connect to.
  std::string port;
  /// The tempo as typed, for `send`.
  std::string tempo;
  /// The port the taps also come from, client:port or a client's name, for
  /// `tap_from` and `send_tapped`; empty for the terminal's keys alone.
  std::string tap_port{};
};

}  // namespace bpm
