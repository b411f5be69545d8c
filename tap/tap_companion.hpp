// What runs beside the taps and follows their tempo, as a MIDI clock sent at
// it does.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "delays/tap_tempo.hpp"
#include "tap/tap_keys.hpp"

namespace bpm {

/// What runs beside the taps and follows their tempo (a MIDI clock sent at
/// it): told of every change of the tempo shown, and given a turn whenever
/// its descriptors have input or it is due.
class TapCompanion {
 public:
  virtual ~TapCompanion() = default;
  /// The tempo shown, as it is answered; none while no tempo in range is.
  virtual void tempo_shown(std::optional<double> bpm) = 0;
  /// The descriptors whose input it reads in its turn.
  virtual std::span<const int> descriptors() const = 0;
  /// When its next turn is due at the latest.
  virtual std::optional<TapTime> due() const = 0;
  /// Its turn; it may end the taps by requesting an interrupt.
  virtual void take_turn() = 0;
  /// Adds the taps it took in its turns since (those of a MIDI pedal) to
  /// `keys`, in the order of their times.
  virtual void add_taps(std::vector<TimedKey>& keys) { static_cast<void>(keys); }
};

}  // namespace bpm
