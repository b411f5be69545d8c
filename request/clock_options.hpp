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
};

}  // namespace bpm
