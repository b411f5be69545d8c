// The peer's port found and connected, and watched for going away.
#include "clock/clock_peer.hpp"

#include "midi/midi_error.hpp"

namespace bpm {

// Makes the program's port and, when a peer is named, finds and connects it, keeping the texts for
// the status line and the errors. With no name peer_ stays empty, and both checks then pass
// whatever happens.
ClockPeer::ClockPeer(Sequencer& sequencer, PortDirection direction, std::string_view port) {
  sequencer.make_port(direction);
  const bool sending = direction == PortDirection::sending;
  if (port.empty()) {
    where_ = std::string(sending ? "from" : "on") + " port " + sequencer.name() + " (" +
             address_text(sequencer.own_address()) + ")";
    return;
  }
  peer_ = sequencer.find_port(port, sending ? PortUse::send_to : PortUse::hear_from, note_);
  // Kept from now, while the peer can still be asked its name, for the errors thrown once it is
  // gone.
  peer_text_ = address_text(*peer_) + " (" + sequencer.client_name(peer_->client) + ")";
  sequencer.connect(*peer_);
  where_ = std::string(sending ? "to " : "from ") + peer_text_;
}

void ClockPeer::check_present(Sequencer& sequencer) const {
  if (peer_ && !sequencer.port_exists(*peer_)) {
    throw MidiError("the MIDI port " + peer_text_ + " went away");
  }
}

void ClockPeer::check(const MidiEvent& event) const {
  if (!peer_) return;
  // Port -1 stands for the whole client: for a peer at 20:0, 20:-1 and 20:0 count, 20:1 does not.
  const bool gone = event.kind == MidiEvent::Kind::gone && event.from.client == peer_->client &&
                    (event.from.port == -1 || event.from.port == peer_->port);
  const bool disconnected = event.kind == MidiEvent::Kind::disconnected && event.from == *peer_;
  if (gone) throw MidiError("the MIDI port " + peer_text_ + " went away");
  if (disconnected) throw MidiError("the MIDI port " + peer_text_ + " was disconnected");
}

}  // namespace bpm
