// The taps of a MIDI pedal or pad: the presses that arrive from a port of
// the sequencer, each at the moment the sequencer stamped it on arrival, so
// that the time the program takes to read it changes no tap.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "clock/clock_peer.hpp"
#include "clock/pedal_presses.hpp"
#include "delays/tap_tempo.hpp"
#include "midi/midi_events.hpp"
#include "midi/sequencer.hpp"
#include "tap/tap_keys.hpp"

namespace bpm {

/// Taps from the port `port` names, which the program's own client
/// connects to; MidiError when it cannot, or when the port goes away.
class PedalTaps {
 public:
  explicit PedalTaps(std::string_view port);

  const ClockPeer& peer() const { return peer_; }
  std::span<const int> descriptors() const { return descriptors_; }
  /// Reads what arrived: the presses, each on the monotonic clock.
  void take_turn();
  /// Adds the taps read to `keys` in the order of their times (a tap of
  /// no key), and forgets them.
  void add_taps(std::vector<TimedKey>& keys);
  /// The taps read, oldest first, forgotten here.
  std::vector<TapTime> take_taps();

 private:
  Sequencer sequencer_;
  ClockPeer peer_;
  MidiEvents events_;
  PedalPresses presses_;
  std::vector<TapTime> taps_;
  std::vector<int> descriptors_;
};

}  // namespace bpm
