// The terminal of a MIDI mode that is no tap mode (the clock sent at a
// tempo, the clock followed, the pedal's records): its lines drawn in the
// live block, the tap mode's keys read, and a companion that has its turns
// in every wait and every write, so that neither a key nor a stalled
// terminal holds it up.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "block/live_block.hpp"
#include "block/live_terminal.hpp"
#include "delays/tap_tempo.hpp"
#include "io/environment.hpp"
#include "tap/companion_wait.hpp"
#include "tap/key_actions.hpp"
#include "tap/tap_companion.hpp"
#include "tap/tap_keys.hpp"

namespace bpm {

/// The controlling terminal of a MIDI mode, when there is one.
class ClockConsole {
 public:
  /// Takes over the controlling terminal, if the program has one, for a run
  /// beside `companion`; the keys are read in the encoding `environment`
  /// says.
  ClockConsole(TapCompanion& companion, const Environment& environment);

  bool on_terminal() const { return terminal_ != nullptr; }
  /// What a wait brought.
  struct Wake {
    /// The actions of the keys read.
    std::vector<TapAction> actions;
    /// The terminal is gone: nothing more can be typed.
    bool terminal_gone = false;
  };
  /// Sleeps, using no processor, until a key, the companion's input, its
  /// due time or `deadline`; then the companion has its turn.
  void wait(std::optional<TapTime> deadline, Wake& wake);
  /// Shows `lines` in the block, drawing what changed (all of it after a
  /// resize or a continue); false when the terminal is gone, or when an
  /// interrupt was requested while it took no bytes.
  bool show(std::span<const std::string> lines);
  /// Takes the block away, as far as the terminal takes it within the
  /// patience of a hand-back.
  void erase();

 private:
  TapCompanion& companion_;
  CompanionWait room_wait_;
  std::unique_ptr<LiveTerminal> terminal_;
  std::optional<KeyActions> keys_;
  LiveBlock block_;
};

}  // namespace bpm
