// The keys of a MIDI mode's terminal as the tap mode's actions.
#include "tap/key_actions.hpp"

namespace bpm {

void KeyActions::take(const LiveInput& input, std::vector<TapAction>& actions) {
  read_.clear();
  keys_.take(input.bytes, input.time, LiveTerminal::now(), read_);
  for (const TimedKey& key : read_) {
    const TapAction action = tap_action(key.key);
    if (!raise_signal_of(action)) actions.push_back(action);
  }
}

}  // namespace bpm
