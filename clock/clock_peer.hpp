// The program's port for MIDI clock and the peer it is connected to, as the
// options name it, and the checks that the peer is still there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "midi/midi_events.hpp"
#include "midi/sequencer.hpp"

namespace bpm {

/// The program's port and, with =PORT, the one it is connected to: made
/// and connected as the options say, described for the status line, and
/// watched for going away.
class ClockPeer {
 public:
  /// `port` empty: others connect to the program's port.
  ClockPeer(Sequencer& sequencer, PortDirection direction, std::string_view port);

  /// The port connected to; none on the program's own port.
  std::optional<PortAddress> peer() const { return peer_; }
  /// The line that says which port the beginning of a name was taken
  /// for; empty when the port was named whole.
  const std::string& note() const { return note_; }

  /// "to 20:0 (Virtual Raw MIDI 0-0)", "from port bpmdelay (128:0)" and
  /// the like, with the program's own name for its port.
  std::string where() const { return where_; }
  /// Throws MidiError when the event says that the peer went away.
  void check(const MidiEvent& event) const;
  /// Throws MidiError when the peer is no longer there: the check of every
  /// wake, should its announcement have been missed (it went while the
  /// connection was being made).
  void check_present(Sequencer& sequencer) const;

 private:
  std::optional<PortAddress> peer_;
  std::string peer_text_;
  std::string where_;
  std::string note_;
};

}  // namespace bpm
