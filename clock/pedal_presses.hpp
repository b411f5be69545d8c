// Which MIDI events are a press of a pedal or a pad, to be taken as a tap.
#pragma once

#include <array>
#include <cstdint>

#include "midi/midi_events.hpp"

namespace bpm {

/// A tap is a note struck (a note-on with a velocity above 0: a pad, a key,
/// a footswitch sending notes) or a controller whose value crosses 64
/// upward (a footswitch or a sustain pedal sending controllers: pressed at
/// 64 and above, released below). Each controller starts released.
class PedalPresses {
 public:
  /// Whether `event` is a press; takes a controller's new value either way.
  bool pressed(const MidiEvent& event);

 private:
  /// The last value of each controller of each channel was 64 or more.
  std::array<std::array<bool, 128>, 16> held_{};
};

}  // namespace bpm
