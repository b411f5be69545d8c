// The pedal's taps read from the sequencer, their stamps moved onto the
// monotonic clock of the terminal's keys.
#include "clock/pedal_taps.hpp"

#include <algorithm>

#include "block/live_terminal.hpp"

namespace bpm {

PedalTaps::PedalTaps(std::string_view port)
    : peer_(sequencer_, PortDirection::receiving, port),
      events_(sequencer_, true),
      descriptors_(sequencer_.input_descriptors()) {}

void PedalTaps::take_turn() {
  // The queue's clock started with the program's port; the events' stamps
  // are moved onto the monotonic clock by the two clocks' readings now.
  const TapTime offset = LiveTerminal::now() - as_tap_time(events_.now());
  while (const std::optional<MidiEvent> event = events_.next()) {
    peer_.check(*event);
    if (!peer_.peer() || event->from != *peer_.peer() || !presses_.pressed(*event)) continue;
    taps_.push_back(offset + as_tap_time(event->seconds));
  }
  peer_.check_present(sequencer_);
}

void PedalTaps::add_taps(std::vector<TimedKey>& keys) {
  for (const TapTime time : taps_) {
    const auto later = std::find_if(keys.begin(), keys.end(),
                                    [time](const TimedKey& key) { return key.time > time; });
    keys.insert(later, {kUnnamedKey, time});
  }
  taps_.clear();
}

std::vector<TapTime> PedalTaps::take_taps() {
  std::vector<TapTime> taps;
  taps.swap(taps_);
  return taps;
}

}  // namespace bpm
