// A note struck or a controller pressed past 64: the presses that tap.
#include "clock/pedal_presses.hpp"

namespace bpm {

bool PedalPresses::pressed(const MidiEvent& event) {
  if (event.kind == MidiEvent::Kind::note_on) return event.value > 0;
  if (event.kind != MidiEvent::Kind::controller) return false;
  if (event.channel < 0 || event.channel > 15 || event.number < 0 || event.number > 127) {
    return false;
  }
  bool& held =
      held_[static_cast<std::size_t>(event.channel)][static_cast<std::size_t>(event.number)];
  const bool was_held = held;
  held = event.value >= 64;
  return held && !was_held;
}

}  // namespace bpm
