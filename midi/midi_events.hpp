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
    /// A note struck: a note-on with a velocity above 0 (`value`), the
    /// note's number in `number`.
    note_on,
    /// A controller's new `value`, the controller's number in `number`.
    controller,
    other,
  };
  Kind kind = Kind::other;
  /// For a note or a controller: its channel, 0 to 15, its number and value.
  int channel = 0;
  int number = 0;
  int value = 0;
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
