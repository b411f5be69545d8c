// What arrives at the program's port, stamped with the queue's clock.
#pragma once

#include <cstdint>
#include <optional>

#include "midi/sequencer.hpp"

namespace bpm {

/// What arrives at the program's port.
struct MidiEvent {
  enum class Kind : std::uint8_t {
    tick,
    start,
    stop,
    resume,
    /// A client or one of its ports went away (`from` says which; a
    /// client's port is -1).
    gone,
    /// A connection to or from `from` was taken away.
    disconnected,
    other,
  };
  Kind kind = Kind::other;
  /// When it arrived on the queue's clock, in seconds; the clock starts
  /// with the receiver.
  double seconds = 0;
  PortAddress from;
};

/// The events that reach the program's port, each stamped by the kernel as
/// it arrives; the queue's clock runs from the receiver's start.
class MidiEvents {
 public:
  explicit MidiEvents(Sequencer& sequencer, bool start_queue);
  /// The next event waiting; none when there is none now.
  std::optional<MidiEvent> next();
  /// The queue's clock now, in seconds.
  double now();

 private:
  Sequencer& sequencer_;
};

}  // namespace bpm
