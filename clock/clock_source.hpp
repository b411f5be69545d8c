// The clock the follower follows when more than one sends to its port: the
// tempo of two clocks' ticks taken together is no tempo at all.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "midi/midi_events.hpp"
#include "midi/sequencer.hpp"

namespace bpm {

/// With a port given, only that port's clock counts. On the program's own
/// port, the first clock to arrive is followed until its port goes away or
/// is disconnected, and then the next to arrive; the others are counted, so
/// that the block can say that more than one clock is connected.
class ClockSource {
 public:
  /// `only`: the port given; none for the program's own port.
  explicit ClockSource(std::optional<PortAddress> only) : only_(only) {}

  /// Whether `event` (a tick, Start, Stop or Continue) is of the clock
  /// followed. The port of any other is counted as a clock connected; an
  /// announcement that a port went away or was disconnected takes it off.
  bool follows(const MidiEvent& event);
  /// The port followed; none before the first clock arrives.
  std::optional<PortAddress> followed() const { return only_ ? only_ : followed_; }
  /// The clocks connected: the one followed and those heard beside it.
  std::size_t clocks() const { return (followed() ? 1 : 0) + others_.size(); }

 private:
  void forget(const PortAddress& port);

  std::optional<PortAddress> only_;
  std::optional<PortAddress> followed_;
  std::vector<PortAddress> others_;
};

}  // namespace bpm
