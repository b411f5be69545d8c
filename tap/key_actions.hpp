// The tap mode's keys for the modes beside it that know the same keys (the
// MIDI clock sent or followed): read by its keys, with the signal keys the
// terminal was set to, and looked up in its table of actions.
#pragma once

#include <optional>
#include <vector>

#include "block/live_terminal.hpp"
#include "delays/tap_tempo.hpp"
#include "tap/tap_keys.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/raw_mode.hpp"

namespace bpm {

/// The actions of the keys typed on the terminal. Ctrl+Z and Ctrl+\ (or the
/// keys stty gave their signals) do here what they do in the tap mode: they
/// raise SIGTSTP and SIGQUIT, and are no action of their own.
class KeyActions {
 public:
  KeyActions(InputEncoding encoding, SignalCharacters signals) : keys_(encoding, signals) {}

  /// Adds to `actions` those of the keys that `input` completes, and of a
  /// key whose wait for more bytes has run out by now.
  void take(const LiveInput& input, std::vector<TapAction>& actions);
  /// When a key that may go on (a lone Esc) is to be decided as it is.
  std::optional<TapTime> deadline() const { return keys_.deadline(); }

 private:
  TapKeys keys_;
  std::vector<TimedKey> read_;
};

}  // namespace bpm
