#include "tap/key_actions.hpp"

#include <csignal>

namespace bpm {

void KeyActions::take(const TapInput& input, std::vector<TapAction>& actions) {
  read_.clear();
  keys_.feed(input.bytes, input.time, read_);
  if (const std::optional<TapTime> due = keys_.deadline(); due && TapTerminal::now() >= *due) {
    keys_.stop_waiting(read_);
  }
  for (const TimedKey& key : read_) {
    const TapAction action = tap_action(key.key_word);
    if (action == TapAction::stop) {
      std::raise(SIGTSTP);
    } else if (action == TapAction::quit_signal) {
      std::raise(SIGQUIT);
    } else {
      actions.push_back(action);
    }
  }
}

}  // namespace bpm
